// The build list of scenes and scene loading: a load asked for during a frame replaces the scene after that
// frame; a background load reads and parses the file off the main thread first.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// A scene file read and parsed, ready to be turned into objects on the main thread.
class PreparedScene {
public:
    virtual ~PreparedScene() = default;
    // The scene, or nullptr after logging why it could not be built.
    virtual std::unique_ptr<Scene> build() = 0;
};

// Reads and parses the scene called `name` (with its build index, -1 when not in the build list). Called
// from a worker thread for background loads, so it must touch no engine state.
using SceneReader = std::function<std::unique_ptr<PreparedScene>(const std::string& name, int buildIndex)>;

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : (prepared_ ? 0.9f : 0.0f); }
    // False when the scene failed to load (after the load finished).
    bool succeeded() const { return succeeded_; }

private:
    friend class SceneManager;
    bool done_ = false;
    bool prepared_ = false;
    bool succeeded_ = false;
};

class SceneManager {
public:
    void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    void setReader(SceneReader reader) { reader_ = std::move(reader); }

    // The build index of a scene name, or -1.
    int buildIndexOf(const std::string& name) const;
    // Loads after the current frame. An index outside the build list is refused with a log line.
    void loadScene(int buildIndex);
    void loadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);

    // Loads at once, outside the frame loop (the first scene of a run); nullptr after logging the failure.
    std::unique_ptr<Scene> loadNow(const std::string& name);
    std::unique_ptr<Scene> loadNow(int buildIndex);

    // The scene to switch to at the end of this frame, if a load is due; failures are logged and yield
    // nullptr, so the running scene stays.
    std::unique_ptr<Scene> takeDueScene();
    bool loadPending() const { return pending_.has_value() || !background_.empty(); }

private:
    struct Background {
        std::future<std::unique_ptr<PreparedScene>> prepared;
        std::shared_ptr<AsyncOperation> operation;
    };
    std::optional<std::string> nameOf(int buildIndex) const;
    std::unique_ptr<PreparedScene> read(const std::string& name) const;

    std::vector<std::string> buildList_;
    SceneReader reader_;
    std::optional<std::string> pending_;
    std::vector<Background> background_;
};

}  // namespace engine
