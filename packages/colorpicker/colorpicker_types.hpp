// Registers the colour picker package's component types with the type registry, under their class names.
#pragma once

namespace colorpicker {
void registerColorPickerTypes();
}
