// How expectations read a component's field as text: its registered fields, and for a Transform, which
// declares none, its pose.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/type_registry.hpp"

namespace app {

// Shows the field of a component of the type it was made for.
using FieldReader = std::function<std::string(const engine::Component&)>;

// A registered field of `type`, or one of a Transform's position, localPosition, rotation, localRotation
// (Euler angles in degrees), localScale and lossyScale; empty when `type` has no field `name`.
FieldReader fieldReader(const engine::TypeDescriptor& type, std::string_view name);

}  // namespace app
