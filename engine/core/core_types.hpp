// Registers the core's own component types (Transform) with the type registry.
#pragma once

namespace engine {
void registerCoreTypes();
}
