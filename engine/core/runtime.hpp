// The runtime: one frame loop over the running scene, with its clock, delayed calls, routines, scene loads,
// and the engine context that owns the running systems of the other engine folders. Several runtimes may
// exist; one is current (the newest, or the one made current last), and game code reaches the engine
// through it.
#pragma once

#include <algorithm>
#include <cassert>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/delayed_calls.hpp"
#include "engine/core/engine_context.hpp"
#include "engine/core/frame_system.hpp"
#include "engine/core/routine_runner.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"

namespace engine {

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static Runtime* currentOrNull();
    // Makes this runtime the current one (a test that runs two engines side by side).
    void makeCurrent();

    // The running systems: physics, rendering, audio, input, UI, navigation, services, store.
    EngineContext& context() { return *context_; }

    Clock& clock() { return clock_; }
    SceneManager& scenes() { return scenes_; }
    RoutineRunner& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayed_; }

    // The running scene; an empty one named "" until the first scene is set.
    Scene& scene() { return *scene_; }
    // Makes `scene` the running one at once, destroying the previous scene.
    void setScene(std::unique_ptr<Scene> scene);

    void addSystem(FrameSystem& system) {
        assert(std::find(systems_.begin(), systems_.end(), &system) == systems_.end() &&
               "a frame system is added once");
        systems_.push_back(&system);
    }
    void removeSystem(FrameSystem& system);

    // One frame. Its length is the fixed step when one is set, otherwise the real time since the previous
    // frame; either way capped by the clock's maximum.
    void step();
    // Frames at the fixed step (1/60 s when none is set) until `seconds` of unscaled time have passed.
    void advance(double seconds);
    void frames(int count);

    void invoke(Component& target, std::string_view method, float seconds);
    // Destroys at the end of this frame, or after `delay` seconds of scaled time.
    void destroy(Object& object, float delay = 0);
    // Destroys now: callbacks run and handles go null at once.
    void destroyImmediate(Object& object);

    // Asked by the game (a quit button); the app's loop ends after the frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void advanceClock();
    void endFrame();

    Clock clock_;
    SceneManager scenes_;
    RoutineRunner routines_;
    DelayedCalls delayed_;
    std::unique_ptr<Scene> scene_;
    std::vector<FrameSystem*> systems_;
    std::vector<ObjectId> pendingDestroys_;
    double lastRealTime_ = -1;
    bool quitRequested_ = false;
    // Made after everything above and emptied first, while the scene's last callbacks can still reach it.
    std::unique_ptr<EngineContext> context_;
};

// Shorthands over the current runtime and its running scene, for game code.
GameObject& createObject(std::string name, Transform* parent = nullptr);
void destroy(Object& object, float delay = 0);
void destroyImmediate(Object& object);
GameObject* findWithTag(std::string_view tag);
std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
GameObject* findObject(std::string_view nameOrPath);
template <class T>
T* findObjectOfType(bool includeInactive = false) {
    return Runtime::current().scene().findObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    return Runtime::current().scene().findObjectsOfType<T>(includeInactive);
}

}  // namespace engine
