// The stored keys only the front end uses; the progress keys it shares with the gameplay scene live with
// the gameplay scene's rules.
#pragma once

namespace frontend {

inline constexpr const char* kMusicKey = "Music";
inline constexpr const char* kPrivacyKey = "PrivacyOff";
inline constexpr const char* kRimColorKey = "CarRimColor";
inline constexpr const char* kStickerKey = "CarTopColor";
inline constexpr const char* kHornKey = "Horn";

}  // namespace frontend
