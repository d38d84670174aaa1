// The web addresses the game opens, fixed when the game is built (DS_PRIVACY_POLICY_URL, DS_STORE_PAGE_URL,
// DS_MAKER_PAGE_URL in CMake), so a release can point elsewhere without a code change.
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

namespace engine::links {

inline constexpr std::string_view kPrivacyPolicy = DS_PRIVACY_POLICY_URL;
inline constexpr std::string_view kStorePage = DS_STORE_PAGE_URL;
inline constexpr std::string_view kMakerPage = DS_MAKER_PAGE_URL;

}  // namespace engine::links
