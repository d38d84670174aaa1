// Loading and caching sounds by asset name.
#include "engine/audio/audio_assets.hpp"

#include <map>

#include "engine/assets/asset_paths.hpp"
#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> loaded;
    return loaded;
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

std::filesystem::path soundPath(std::string_view name) {
    std::filesystem::path folder = Assets::root() / "sounds";
    std::filesystem::path wav = folder / (std::string(name) + ".wav");
    std::error_code ec;
    if (std::filesystem::is_regular_file(wav, ec)) return wav;
    return folder / (std::string(name) + ".ogg");
}

std::shared_ptr<AudioClip> loadAudioClip(std::string_view name, std::string& error) {
    if (!Assets::isPlainName(name)) {
        error = inQuotes(name) + " is not a sound name (a file name in assets/sounds without .wav or .ogg)";
        return nullptr;
    }
    std::filesystem::path path = soundPath(name);
    // Keyed by path, so a different asset root does not serve the previous root's sound.
    auto& loaded = cache();
    if (auto it = loaded.find(path.string()); it != loaded.end()) return it->second;

    std::string readError;
    auto bytes = readTextFile(path, readError);
    if (!bytes) {
        error = "no sound named " + inQuotes(name) + " (" + path.string() + ": " + readError + ")";
        return nullptr;
    }
    std::string formatError;
    auto clip = AudioClip::fromFile(std::string(name),
                                    std::vector<std::uint8_t>(bytes->begin(), bytes->end()), formatError);
    if (!clip) {
        error = "sound " + inQuotes(name) + ": " + path.string() + " is " + formatError;
        return nullptr;
    }
    // Decoded now rather than at its first play, so a broken file is reported where the scene names it.
    if (AudioBackend* backend = AudioBackend::current(); backend && !backend->prepare(*clip, formatError)) {
        error = "sound " + inQuotes(name) + ": " + path.string() + " does not decode (" + formatError + ")";
        return nullptr;
    }
    loaded.emplace(path.string(), clip);
    return clip;
}

}  // namespace engine
