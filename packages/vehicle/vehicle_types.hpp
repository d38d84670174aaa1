// Registration of the car controller, its on-screen controls and its chase camera.
#pragma once

namespace vehicle {

void registerVehicleTypes();

}  // namespace vehicle
