// One shot of a cinematic: the camera travels from one point to another over the duration while looking at
// a target object, or at a fixed point when there is no target (or it is gone).
//   {"from": [0, 2, -10], "to": [5, 2, -10], "target": "Car", "lookAt": [0, 0, 0], "duration": 3}
#pragma once

#include <string>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/math.hpp"

namespace cinematic {

struct CinematicShot {
    engine::Vector3 from;
    engine::Vector3 to;
    engine::Ref<engine::GameObject> target;
    engine::Vector3 lookAt;  // world point, used when target is none
    float duration = 1;      // seconds
};

}  // namespace cinematic

namespace engine {

template <>
struct FieldCodec<cinematic::CinematicShot> {
    static bool load(const nlohmann::json& j, cinematic::CinematicShot& out, FieldContext& ctx);
    static std::string show(const cinematic::CinematicShot& s);
    static void visitRefs(cinematic::CinematicShot& s, const RefVisitor& visit) { visit(s.target.rawId()); }
    static Object* object(const cinematic::CinematicShot&) { return nullptr; }
    static std::optional<std::string> locate(const cinematic::CinematicShot&, const void*) {
        return std::nullopt;
    }
};

}  // namespace engine
