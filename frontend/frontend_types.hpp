// Registers the front-end components with the type registry, so scenes and delayed calls bind to them.
#pragma once

namespace frontend {

void registerFrontendTypes();

}  // namespace frontend
