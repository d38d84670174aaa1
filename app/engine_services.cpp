// Choosing the backends of the non-visual facilities and plugging them into the frame loop.
#include "app/engine_services.hpp"

#include "engine/audio/audio_backends.hpp"
#include "engine/platform/desktop_services.hpp"
#include "engine/platform/recording_services.hpp"

namespace app {

EngineServices::EngineServices(bool headless, const std::filesystem::path& dataDirectory) {
    if (headless) {
        services_ = std::make_unique<engine::RecordingServices>();
    } else {
        engine::DesktopOptions options;
        options.dataDirectory = dataDirectory;
        services_ = std::make_unique<engine::DesktopServices>(options);
    }
    engine::ApplicationServices::setCurrent(services_.get());
    audioBackend_ =
        engine::makeAudioBackend(headless ? engine::AudioBackendKind::Null : engine::AudioBackendKind::Sdl);
    audio_ = std::make_unique<engine::AudioSystem>(*audioBackend_);
}

EngineServices::~EngineServices() {
    if (runtime_) {
        runtime_->removeSystem(physics_);
        runtime_->removeSystem(ui_);
        runtime_->removeSystem(*audio_);
    }
    engine::ApplicationServices::setCurrent(nullptr);
}

void EngineServices::attach(engine::Runtime& runtime) {
    runtime_ = &runtime;
    runtime.addSystem(ui_);
    runtime.addSystem(physics_);
    runtime.addSystem(*audio_);
}

}  // namespace app
