// IGizmoState: what the controller asks of its translate, rotate and scale states, and what they share.
#pragma once

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"

namespace gizmo {

class IGizmoState {
public:
    virtual ~IGizmoState() = default;
    // Takes `target` as the state's object and rebuilds the controller's gizmo-space matrices for it.
    virtual void AttachTarget(engine::GameObject& target) = 0;
    // Hover test, drag and drawing for one frame, after the camera has rendered.
    virtual void RenderState() = 0;
};

// Whether the pointer moved this frame: the drags that follow pointer motion stand still without it.
inline bool mouseMoved() {
    return engine::Input::getAxis("Mouse X") != 0 || engine::Input::getAxis("Mouse Y") != 0;
}

}  // namespace gizmo
