// Registers the tween package's component types with the type registry, under their class names.
#pragma once

namespace tween {
void registerTweenTypes();
}
