// Sounds by name: assets/sounds/<Name>.wav, else <Name>.ogg, each loaded once and shared for the rest of
// the run, and decoded for the running backend when one is running.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;

// The file a sound name stands for: the .wav when there is one, otherwise the .ogg (which may not exist).
std::filesystem::path soundPath(std::string_view name);

// The shared clip; nullptr with `error` saying why when the name is not plain, there is no such file, or
// it does not decode. A failed load is not remembered, so a file fixed in the meantime loads next time.
std::shared_ptr<AudioClip> loadAudioClip(std::string_view name, std::string& error);

}  // namespace engine
