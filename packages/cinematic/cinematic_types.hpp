// Registers the cinematic package's component types with the type registry, under their class names.
#pragma once

namespace cinematic {
void registerCinematicTypes();
}
