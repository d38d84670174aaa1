// The three ways the on-screen controls drive the car on a touch screen.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace vehicle {

enum class ControlMode { Buttons, Tilt, SteeringWheel };

const std::vector<std::pair<std::string_view, ControlMode>>& enumNames(ControlMode);
std::string_view controlModeName(ControlMode mode);

}  // namespace vehicle
