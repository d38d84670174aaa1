// One state of an Animator: a named clip of optional tracks (scale, rotation, Graphic colour, Image fill)
// that run from one value to another over the state's duration, once or looping.
//   {"name": "Pulse", "duration": 0.5, "loop": true, "scale": {"from": [1, 1, 1], "to": [1.2, 1.2, 1.2]}}
#pragma once

#include <string>

#include "engine/core/field_codec.hpp"
#include "engine/math/math.hpp"

namespace engine {

template <class V>
struct AnimTrack {
    bool enabled = false;
    V from{};
    V to{};
};

struct AnimatorState {
    std::string name;
    float duration = 1;  // seconds; a state of no length shows its end at once
    bool loop = false;
    AnimTrack<Vector3> scale;
    AnimTrack<Vector3> rotation;  // local Euler angles, degrees, interpolated per axis (0 to 360 turns once)
    AnimTrack<Color> color;       // the object's Graphic
    AnimTrack<float> fill;        // the object's Image fill amount
};

template <>
struct FieldCodec<AnimatorState> : PlainCodec<AnimatorState> {
    static bool load(const nlohmann::json& j, AnimatorState& out, FieldContext& ctx);
    static std::string show(const AnimatorState& s);
};

}  // namespace engine
