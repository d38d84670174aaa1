// Choosing the backends of the non-visual facilities and plugging them into the frame loop.
#include "app/engine_services.hpp"

#include <memory>

#include "engine/audio/audio_backends.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/desktop_services.hpp"
#include "engine/platform/recording_services.hpp"
#if defined(__EMSCRIPTEN__)
#include "engine/platform/web/web_services.hpp"
#endif
#include "engine/ui/ui_system.hpp"

namespace app {

void installEngineServices(engine::EngineContext& context, bool headless,
                           const std::filesystem::path& dataDirectory) {
    if (headless) {
        context.adopt<engine::ApplicationServices>(std::make_unique<engine::RecordingServices>());
    } else {
#if defined(__EMSCRIPTEN__)
        (void)dataDirectory;
        context.adopt<engine::ApplicationServices>(std::make_unique<engine::WebServices>());
#else
        engine::DesktopOptions options;
        options.dataDirectory = dataDirectory;
        context.adopt<engine::ApplicationServices>(std::make_unique<engine::DesktopServices>(options));
#endif
    }
#if defined(__EMSCRIPTEN__)
    // The browser build has no threads; its audio device is the page's, which opens at once.
    constexpr engine::AudioBackendKind kDevice = engine::AudioBackendKind::Sdl;
#else
    constexpr engine::AudioBackendKind kDevice = engine::AudioBackendKind::SdlInBackground;
#endif
    // Made before the audio system, so it goes after it.
    engine::AudioBackend& audio =
        context.adopt(engine::makeAudioBackend(headless ? engine::AudioBackendKind::Null : kDevice));
    context.emplace<engine::UiSystem>();
    context.emplace<engine::PhysicsWorld>();
    context.emplace<engine::AudioSystem>(audio);
}

}  // namespace app
