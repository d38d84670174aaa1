// Registration of the scene-editing components.
#pragma once

namespace editing {

void registerEditingTypes();

}  // namespace editing
