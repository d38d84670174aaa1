// CarCameraRig: on the camera's object, a chase camera that trails its target from behind and above,
// easing after it so the car's jolts do not shake the view.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace vehicle {

class CarCameraRig : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    float distance = 6;         // behind the target, along the ground
    float height = 2.5f;        // above the target
    float lookHeight = 1;       // the camera looks at this point above the target
    float damping = 4;          // how fast the position catches up, per second
    float rotationDamping = 6;  // how fast the view turns to the target, per second

    // Puts the camera where it is heading at once (a scene start, a teleported car).
    void snap();

    void start() override { snap(); }
    void lateUpdate() override;

    static void describe(engine::TypeInfo<CarCameraRig>& t);

private:
    bool goal(engine::Vector3& position, engine::Quaternion& rotation);
    engine::Vector3 heading_ = engine::Vector3::forward();  // the target's last level forward
    bool reported_ = false;
};

}  // namespace vehicle
