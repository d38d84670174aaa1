// The engine facilities a run has besides picture and input: the UI and its event system, physics, sound
// and the application services. Headless runs get the recording kinds (no sound device, no browser).
#pragma once

#include <filesystem>

#include "engine/core/engine_context.hpp"

namespace app {

// Puts them into `context`, which owns them from then on; their frame systems join the frame after the
// input systems already there, so the UI sees this frame's pointer.
void installEngineServices(engine::EngineContext& context, bool headless,
                           const std::filesystem::path& dataDirectory);

}  // namespace app
