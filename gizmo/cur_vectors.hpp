// The camera-facing directions of the three rotation rings, shared program-wide: the ring drawing writes
// them and the rotate state's pick test reads them one frame later.
#pragma once

#include "engine/math/vector.hpp"

namespace gizmo {

struct CurVectors {
    CurVectors() = delete;

    static engine::Vector3 uForward;  // ring about Y
    static engine::Vector3 rForward;  // ring about X
    static engine::Vector3 fForward;  // ring about Z
};

}  // namespace gizmo
