// A headless world for tests: its own runtime (and so its own engine context) on a fixed 1/60 s step, a
// memory store, scripted input and a captured log, with the engine's types registered. Rendering (a null
// backend that records immediate-mode drawing) is opt-in; other systems a test adds to the context.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/input/input_state.hpp"
#include "engine/input/scripted/scripted_input.hpp"
#include "engine/render/null/null_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/store/memory/memory_store.hpp"

namespace engine::testing {

// Debug builds assert on programming errors; elsewhere the engine logs them and recovers. A test of such an
// error expects the assert where it is on and the recovery where it is not.
#ifdef NDEBUG
inline constexpr bool kAssertsOn = false;
#else
inline constexpr bool kAssertsOn = true;
#endif

class World {
public:
    explicit World(float fixedStep = 1.0f / 60.0f);
    ~World();

    Runtime& runtime() { return runtime_; }
    EngineContext& context() { return runtime_.context(); }
    Scene& scene() { return runtime_.scene(); }
    MemoryStore& store() { return store_; }
    InputState& input() { return input_; }
    ScriptedInput& script() { return scripted_; }

    // Renders every frame from now on into a null backend that records what each camera drew; calling it
    // again keeps the same backend.
    void enableRendering();
    // The recording backend; nullptr until enableRendering.
    NullRenderer* renderer() { return renderer_; }

    GameObject& create(std::string name, Transform* parent = nullptr);
    std::vector<Ref<GameObject>> makeObjects(std::initializer_list<std::string> names);

    // Frames on the fixed step until `seconds` of unscaled time have passed.
    void advance(double seconds) { runtime_.advance(seconds); }
    void frames(int count) { runtime_.frames(count); }

    // Replaces the running scene with one built from JSON text; fails the test with the loader's message.
    bool loadSceneText(const std::string& json, const std::string& name = "Test");

    // Log lines written since the world was made (or since clearLog).
    std::vector<std::string> logLines() const;
    bool logged(std::string_view text) const;
    void clearLog();

private:
    Runtime runtime_;
    MemoryStore& store_;
    InputState& input_;
    ScriptedInput scripted_{input_};
    std::size_t logStart_ = 0;
    NullRenderer* renderer_ = nullptr;
};

}  // namespace engine::testing
