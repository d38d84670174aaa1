// The web addresses the game opens, fixed when the game is built (DS_PRIVACY_POLICY_URL, DS_STORE_PAGE_URL,
// DS_MAKER_PAGE_URL, DS_CROSS_PROMO_URL, DS_CROSS_PROMO2_URL in CMake), so a release can point elsewhere
// without a code change.
#pragma once

#include <string_view>

#ifndef DS_PRIVACY_POLICY_URL
#define DS_PRIVACY_POLICY_URL "https://example.com/privacy"
#endif
#ifndef DS_STORE_PAGE_URL
#define DS_STORE_PAGE_URL "https://example.com/store"
#endif
#ifndef DS_MAKER_PAGE_URL
#define DS_MAKER_PAGE_URL "https://example.com/maker"
#endif
#ifndef DS_CROSS_PROMO_URL
#define DS_CROSS_PROMO_URL "https://example.com/store/other-game"
#endif
#ifndef DS_CROSS_PROMO2_URL
#define DS_CROSS_PROMO2_URL "https://example.com/store/second-game"
#endif

namespace engine::links {

inline constexpr std::string_view kPrivacyPolicy = DS_PRIVACY_POLICY_URL;
inline constexpr std::string_view kStorePage = DS_STORE_PAGE_URL;
inline constexpr std::string_view kMakerPage = DS_MAKER_PAGE_URL;
// The store pages of the two other games the cross-promotion buttons open.
inline constexpr std::string_view kCrossPromotion = DS_CROSS_PROMO_URL;
inline constexpr std::string_view kCrossPromotion2 = DS_CROSS_PROMO2_URL;

}  // namespace engine::links
