// MeshViewerCamera: an orbit camera. While the rotate key (the right mouse button by default) is held, mouse
// movement swings the camera around `target` at a fixed distance; the scroll wheel zooms by widening or
// narrowing the main camera's field of view.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/key_code.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace editing {

class MeshViewerCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float distance = 5;
    bool YLimits = false;
    bool XLimits = false;
    bool DistanceLimits = false;
    float xSpeed = 120;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float xMinLimit = -20;
    float xMaxLimit = 80;
    float distanceMin = 0.5f;
    float distanceMax = 15;

private:
    float x = 0;
    float y = 0;

public:
    engine::KeyCode RotateKey = engine::KeyCode::Mouse1;

    // One turn added or taken below -360 or above 360, then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);

    void start() override;
    void update() override;
    void lateUpdate() override;

    static void describe(engine::TypeInfo<MeshViewerCamera>& t);
};

}  // namespace editing
