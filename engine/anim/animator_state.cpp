// Reading animator states from scene files: every key is checked so a misspelt track fails the load.
#include "engine/anim/animator_state.hpp"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Reads one from/to pair with the codec of the track's value type; `key` serves only the error
// text.
template <class V>
bool loadTrack(const nlohmann::json& j, const char* key, AnimTrack<V>& track, FieldContext& ctx) {
    // Exactly two keys, with both names present, means no stray third key can slip through.
    if (!j.is_object() || !j.contains("from") || !j.contains("to") || j.size() != 2) {
        ctx.fail(std::string("the \"") + key + "\" track is {\"from\": value, \"to\": value}, found " +
                 quoteJson(j));
        return false;
    }
    if (!FieldCodec<V>::load(j["from"], track.from, ctx) || !FieldCodec<V>::load(j["to"], track.to, ctx))
        return false;
    // Set only after both ends have loaded. Animator's apply() skips tracks that are not enabled,
    // so a state's absent tracks leave the object's properties alone.
    track.enabled = true;
    return true;
}

}  // namespace

bool FieldCodec<AnimatorState>::load(const nlohmann::json& j, AnimatorState& out, FieldContext& ctx) {
    // Only the name is required; any other key left out keeps the default of AnimatorState.
    if (!j.is_object() || !j.contains("name")) {
        ctx.fail("an animator state is {\"name\": text, \"duration\": seconds, ...}, found " + quoteJson(j));
        return false;
    }
    // Filled locally and moved to `out` at the very end, so a failed load leaves `out` untouched
    // even when a track was half read.
    AnimatorState state;
    for (const auto& [key, value] : j.items()) {
        bool ok = true;
        if (key == "name") {
            ok = FieldCodec<std::string>::load(value, state.name, ctx);
        } else if (key == "duration") {
            ok = FieldCodec<float>::load(value, state.duration, ctx);
            // Written as a negated comparison so that NaN is refused as well. Zero passes, and
            // Animator treats such a state as already finished.
            if (ok && !(state.duration >= 0)) {
                ctx.fail("an animator state's duration must not be negative, found " + quoteJson(value));
                ok = false;
            }
        } else if (key == "loop") {
            ok = FieldCodec<bool>::load(value, state.loop, ctx);
        } else if (key == "scale") {
            ok = loadTrack(value, "scale", state.scale, ctx);
        } else if (key == "rotation") {
            ok = loadTrack(value, "rotation", state.rotation, ctx);
        } else if (key == "color") {
            ok = loadTrack(value, "color", state.color, ctx);
        } else if (key == "fill") {
            ok = loadTrack(value, "fill", state.fill, ctx);
        } else {
            ctx.fail("an animator state has no \"" + key +
                     "\" (it has name, duration, loop, scale, rotation, color, fill)");
            ok = false;
        }
        // Stops at the first bad key, so later ones in the same state are not looked at.
        if (!ok) return false;
    }
    out = std::move(state);
    return true;
}

// A short summary of name, duration and looping; the tracks are left out. A looping state "Pulse"
// reads as "{Pulse, ", its duration, then " s, loop}".
std::string FieldCodec<AnimatorState>::show(const AnimatorState& s) {
    return "{" + s.name + ", " + detail::showFloat(s.duration) + " s" + (s.loop ? ", loop" : "") + "}";
}

}  // namespace engine
