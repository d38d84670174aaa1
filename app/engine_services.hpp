// The engine facilities a run has besides picture and input: the UI and its event system, physics, sound
// and the application services. Headless runs get the recording kinds (no sound device, no browser).
#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/application_services.hpp"
#include "engine/ui/ui_system.hpp"

namespace app {

class EngineServices {
public:
    EngineServices(bool headless, const std::filesystem::path& dataDirectory);
    ~EngineServices();
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    // Adds the frame systems to `runtime` after the input systems already there, so the UI sees this
    // frame's pointer; they leave it again when this object goes.
    void attach(engine::Runtime& runtime);

private:
    std::unique_ptr<engine::ApplicationServices> services_;
    std::unique_ptr<engine::AudioBackend> audioBackend_;
    std::unique_ptr<engine::AudioSystem> audio_;
    engine::UiSystem ui_;
    engine::PhysicsWorld physics_;
    engine::Runtime* runtime_ = nullptr;
};

}  // namespace app
