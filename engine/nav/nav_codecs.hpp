// How a scene file writes a navigation polygon: {"indices": [0, 1, 2, 3], "area": 0}; "area" may be left out.
#pragma once

#include "engine/core/field_codec.hpp"
#include "engine/nav/nav_mesh_data.hpp"

namespace engine {

template <>
struct FieldCodec<NavPolygon> : PlainCodec<NavPolygon> {
    static bool load(const nlohmann::json& j, NavPolygon& out, FieldContext& ctx);
    static std::string show(const NavPolygon& polygon);
};

}  // namespace engine
