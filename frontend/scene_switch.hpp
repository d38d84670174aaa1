// The switch from the menu to the gameplay scene, shared by the mode and level panels.
#pragma once

namespace frontend {

// Seconds the loading panel stays up before the gameplay scene loads.
inline constexpr float kLoadingSeconds = 5;

// Loads the scene "GamePlay" after this frame.
void loadGameplayScene();

}  // namespace frontend
