// Reading shots from scene files; unknown keys fail the load so a misspelt one is not silently ignored.
#include "packages/cinematic/cinematic_shot.hpp"

#include <nlohmann/json.hpp>

namespace engine {

// Turns a JSON object into a shot and a shot into a line of text. Loading checks the required keys
// first, then hands each value to the codec of its type, gathering the results in a local shot
// that is moved to the caller only once all keys have been read.
bool FieldCodec<cinematic::CinematicShot>::load(const nlohmann::json& j, cinematic::CinematicShot& out,
                                                FieldContext& ctx) {
    // Target and lookAt may be left out, in which case the shot keeps their defaults.
    if (!j.is_object() || !j.contains("from") || !j.contains("to") || !j.contains("duration")) {
        ctx.fail(
            "a shot is {\"from\": [x, y, z], \"to\": [x, y, z], \"target\": path, \"lookAt\": [x, y, z], "
            "\"duration\": seconds}, found " +
            j.dump());
        return false;
    }
    // Filled apart from `out`, so a load that fails halfway leaves the caller's shot as it was.
    cinematic::CinematicShot shot;
    for (const auto& [key, value] : j.items()) {
        bool ok = true;
        if (key == "from") {
            ok = FieldCodec<Vector3>::load(value, shot.from, ctx);
        } else if (key == "to") {
            ok = FieldCodec<Vector3>::load(value, shot.to, ctx);
        } else if (key == "target") {
            ok = FieldCodec<Ref<GameObject>>::load(value, shot.target, ctx);
        } else if (key == "lookAt") {
            ok = FieldCodec<Vector3>::load(value, shot.lookAt, ctx);
        } else if (key == "duration") {
            ok = FieldCodec<float>::load(value, shot.duration, ctx);
            // Negated rather than written as `< 0`, so that a NaN is refused as well; 0 passes.
            if (ok && !(shot.duration >= 0)) {
                ctx.fail("a shot's duration must not be negative, found " + value.dump());
                ok = false;
            }
        } else {
            ctx.fail("a shot has no \"" + key + "\" (it has from, to, target, lookAt, duration)");
            ok = false;
        }
        if (!ok) return false;
    }
    out = std::move(shot);
    return true;
}

std::string FieldCodec<cinematic::CinematicShot>::show(const cinematic::CinematicShot& s) {
    std::string aim = s.target ? showReferenced(s.target.get()) : FieldCodec<Vector3>::show(s.lookAt);
    return "{" + FieldCodec<Vector3>::show(s.from) + " to " + FieldCodec<Vector3>::show(s.to) + ", at " +
           aim + ", " + detail::showFloat(s.duration) + " s}";
}

}  // namespace engine
