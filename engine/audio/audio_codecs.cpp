// Reading sound fields from scene files.
#include "engine/audio/audio_codecs.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_assets.hpp"
#include "engine/audio/audio_clip.hpp"

namespace engine {

// Turns a JSON value into a shared clip: null clears the field, a string goes through
// loadAudioClip, and other values fail with a message in the context.
bool FieldCodec<std::shared_ptr<AudioClip>>::load(const nlohmann::json& j, std::shared_ptr<AudioClip>& out,
                                                  FieldContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        ctx.fail("expected a sound name, found " + quoteJson(j));
        return false;
    }
    std::string error;
    auto clip = loadAudioClip(j.get<std::string>(), error);
    if (!clip) {
        ctx.fail(error);
        return false;
    }
    // Assigned only after a successful load, so a failed one leaves the field's earlier clip in
    // place.
    out = std::move(clip);
    return true;
}

std::string FieldCodec<std::shared_ptr<AudioClip>>::show(const std::shared_ptr<AudioClip>& clip) {
    return clip ? clip->name() : "none";
}

}  // namespace engine
