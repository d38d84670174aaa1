// The stored keys the gameplay scene shares with the menu, and the rules that tie them together: the
// per-mode level key, the coin reward and the level served for a stored index.
#pragma once

#include <string>

namespace gameplay {

inline constexpr const char* kCoinsKey = "Coins";
inline constexpr const char* kModeKey = "ModeNo";
inline constexpr const char* kButtonValueKey = "Buttonvalue";
inline constexpr int kLevelMode = 1;
inline constexpr int kOpenWorldMode = 3;
inline constexpr int kCoinReward = 500;
inline constexpr int kGameplaySceneIndex = 1;
inline constexpr int kMenuSceneIndex = 0;

// "SelectedLevel" followed by the decimal mode number, with no separator and no leading zeros.
std::string levelKey(int mode);
// The level key of the mode stored right now; "ModeNo" is read afresh on every call.
std::string currentLevelKey();

// `value` + `amount`, held at the 32-bit limits instead of wrapping past them (coins, the level advance).
int addSaturated(int value, int amount);
// Reads "Coins", adds `amount` (saturating) and writes the sum back; returns it.
int rewardCoins(int amount);

// The index of the test to serve for a stored index, given how many tests the scene holds: the stored
// index itself when the scene has it, otherwise the nearest end of the lists (so a player who finished
// the last test is served the last test again). `count` must be at least 1.
int servedLevel(int stored, int count);

}  // namespace gameplay
