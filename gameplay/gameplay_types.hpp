// Registers the gameplay components with the type registry, so scenes and delayed calls bind to them.
#pragma once

namespace gameplay {

void registerGameplayTypes();

}  // namespace gameplay
