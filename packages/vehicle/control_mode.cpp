// Names of the control modes, as scene files and the mode label use them.
#include "packages/vehicle/control_mode.hpp"

namespace vehicle {

const std::vector<std::pair<std::string_view, ControlMode>>& enumNames(ControlMode) {
    static const std::vector<std::pair<std::string_view, ControlMode>> names = {
        {"Buttons", ControlMode::Buttons},
        {"Tilt", ControlMode::Tilt},
        {"SteeringWheel", ControlMode::SteeringWheel},
    };
    return names;
}

std::string_view controlModeName(ControlMode mode) {
    for (const auto& [name, value] : enumNames(mode))
        if (value == mode) return name;
    return "?";
}

}  // namespace vehicle
