// Registers the gaze input components with the type registry, so scenes can carry and bind them.
#pragma once

namespace GazeInput {

void registerGazeTypes();

}  // namespace GazeInput
