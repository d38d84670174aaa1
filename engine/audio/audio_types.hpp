// Registers the audio folder's component types with the type registry.
#pragma once

namespace engine {
// AudioSource and AudioListener, under those names.
void registerAudioTypes();
}  // namespace engine
