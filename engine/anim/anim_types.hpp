// Registers the anim folder's component types with the type registry, under their class names.
#pragma once

namespace engine {
void registerAnimTypes();
}
