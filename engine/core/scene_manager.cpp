// Scene loading by name or build index, at the end of the frame or in the background.
#include "engine/core/scene_manager.hpp"

#include <algorithm>
#include <chrono>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"

namespace engine {

// Keeps load requests until the end of the frame and turns them into scenes. A plain load only
// stores a name in pending_, while a background load starts the reader on another thread and
// queues its future in background_. takeDueScene collects both kinds and builds the scene on the
// thread that calls it. Build indices are resolved to names first, so both forms of each call
// share one path.
int SceneManager::buildIndexOf(const std::string& name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

std::optional<std::string> SceneManager::nameOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log::error("no scene at build index " + std::to_string(buildIndex) + " (the build list has " +
                   std::to_string(buildList_.size()) + ")");
        return std::nullopt;
    }
    return buildList_[static_cast<std::size_t>(buildIndex)];
}

std::unique_ptr<PreparedScene> SceneManager::read(const std::string& name) const {
    if (!reader_) {
        log::error("cannot load scene \"" + name + "\": no scene reader is installed");
        return nullptr;
    }
    return reader_(name, buildIndexOf(name));
}

void SceneManager::loadScene(int buildIndex) {
    if (auto name = nameOf(buildIndex)) loadScene(*name);
}

// The last request wins: asking for "A" and then "B" in one frame loads only "B". The name is not
// checked against the build list; the reader gets index -1 for one outside it.
void SceneManager::loadScene(const std::string& name) {
    pending_ = name;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    if (auto name = nameOf(buildIndex)) return loadSceneAsync(*name);
    // A refused index still yields an operation, already done and not succeeded, so code waiting
    // on it does not wait forever.
    auto failed = std::make_shared<AsyncOperation>();
    failed->done_ = true;
    return failed;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    // The worker gets its own copies of the reader, name and index, so it never reads the manager
    // while the main thread changes it.
    SceneReader reader = reader_;
    int index = buildIndexOf(name);
    auto job = [reader, name, index]() -> std::unique_ptr<PreparedScene> {
        return reader ? reader(name, index) : nullptr;
    };
    // A future from std::async waits for its task when destroyed, so destroying the manager blocks
    // until running reads finish.
    background_.push_back({std::async(std::launch::async, job), operation});
    return operation;
}

std::unique_ptr<Scene> SceneManager::loadNow(const std::string& name) {
    auto prepared = read(name);
    return prepared ? prepared->build() : nullptr;
}

std::unique_ptr<Scene> SceneManager::loadNow(int buildIndex) {
    auto name = nameOf(buildIndex);
    return name ? loadNow(*name) : nullptr;
}

// Hands over at most one scene per call; other finished loads wait for a later one. A request is
// removed before it is built, so a failed load is not retried.
std::unique_ptr<Scene> SceneManager::takeDueScene() {
    // A plain load asked for this frame wins over background loads still in flight.
    if (pending_) {
        std::string name = std::move(*pending_);
        pending_.reset();
        return loadNow(name);
    }
    for (auto it = background_.begin(); it != background_.end(); ++it) {
        // A zero wait only polls, so an unfinished load does not stall the frame.
        if (it->prepared.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
        auto operation = it->operation;
        auto prepared = it->prepared.get();
        background_.erase(it);
        // Set here rather than by the worker, so progress stays at 0 until this call, is 0.9
        // during build() and 1 afterwards.
        operation->prepared_ = true;
        auto scene = prepared ? prepared->build() : nullptr;
        operation->done_ = true;
        operation->succeeded_ = scene != nullptr;
        return scene;
    }
    return nullptr;
}

}  // namespace engine
