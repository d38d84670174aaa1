// IGizmoState: what the controller asks of its translate, rotate and scale states.
#pragma once

#include "engine/core/game_object.hpp"

namespace gizmo {

class IGizmoState {
public:
    virtual ~IGizmoState() = default;
    // Takes `target` as the state's object and rebuilds the controller's gizmo-space matrices for it.
    virtual void AttachTarget(engine::GameObject& target) = 0;
    // Hover test, drag and drawing for one frame, after the camera has rendered.
    virtual void RenderState() = 0;
};

}  // namespace gizmo
