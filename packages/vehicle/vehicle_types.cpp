// Registration of the car controller, its on-screen controls and its chase camera.
#include "packages/vehicle/vehicle_types.hpp"

#include "engine/core/type_registry.hpp"
#include "packages/vehicle/car_camera_rig.hpp"
#include "packages/vehicle/car_control_button.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/mobile_controls.hpp"
#include "packages/vehicle/steering_wheel_control.hpp"
#include "packages/vehicle/tilt_control.hpp"

namespace vehicle {

// Adds the package's types to the one shared TypeRegistry, each under a string equal to its class
// name. It has to run before anything looks these types up by name, and a further type needs its
// own line here.
void registerVehicleTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    r.add<CarController>("CarController");
    r.add<CarControlButton>("CarControlButton");
    r.add<TiltControl>("TiltControl");
    r.add<SteeringWheelControl>("SteeringWheelControl");
    r.add<MobileControls>("MobileControls");
    r.add<CarCameraRig>("CarCameraRig");
}

}  // namespace vehicle
