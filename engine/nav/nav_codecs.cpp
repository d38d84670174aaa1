// Reading navigation polygons from scene files. Index ranges are checked when the mesh is baked, where the
// vertex count is known.
#include "engine/nav/nav_codecs.hpp"

#include <nlohmann/json.hpp>

namespace engine {

// Reads one polygon from JSON and describes one as text. Loading builds a local polygon and moves
// it to `out` as its last step, so a failed check returns false with `out` untouched.
bool FieldCodec<NavPolygon>::load(const nlohmann::json& j, NavPolygon& out, FieldContext& ctx) {
    if (!j.is_object() || !j.contains("indices")) {
        ctx.fail("expected a polygon {\"indices\": [i, j, k, ...], \"area\": n}, found " + quoteJson(j));
        return false;
    }
    // An unknown key is refused, so a misspelt "aera" fails here instead of loading as a polygon
    // with the default area.
    for (const auto& [key, value] : j.items()) {
        if (key != "indices" && key != "area") {
            ctx.fail("a polygon has no \"" + key + "\" (it has \"indices\" and \"area\")");
            return false;
        }
    }
    NavPolygon polygon;
    if (!FieldCodec<List<int>>::load(j["indices"], polygon.indices, ctx)) return false;
    if (polygon.indices.size() < 3) {
        ctx.fail("a polygon needs at least 3 indices, found " + quoteJson(j["indices"]));
        return false;
    }
    for (int index : polygon.indices) {
        if (index < 0) {
            ctx.fail("polygon index " + std::to_string(index) + " is negative");
            return false;
        }
    }
    if (j.contains("area")) {
        if (!FieldCodec<int>::load(j["area"], polygon.area, ctx)) return false;
        // The message spells the upper limit out, so it has to change along with kNavAreaCount.
        if (polygon.area < 0 || polygon.area >= kNavAreaCount) {
            ctx.fail("polygon area " + std::to_string(polygon.area) + " is outside 0..31");
            return false;
        }
    }
    out = std::move(polygon);
    return true;
}

// For reading only: the text has no quoted keys, so load() would not take it back.
std::string FieldCodec<NavPolygon>::show(const NavPolygon& polygon) {
    return "{" + FieldCodec<List<int>>::show(polygon.indices) + ", area " + std::to_string(polygon.area) +
           "}";
}

}  // namespace engine
