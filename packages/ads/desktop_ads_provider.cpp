// The desktop provider's information lines.
#include "packages/ads/desktop_ads_provider.hpp"

#include "engine/core/log.hpp"

namespace ads {

// Logs a fixed constant for each call and keeps no state, so showBanner works with or without an
// earlier requestBanner.
void DesktopAdsProvider::requestBanner() {
    engine::log::info(kBannerRequested);
}

void DesktopAdsProvider::showBanner() {
    engine::log::info(kBannerShown);
}

void DesktopAdsProvider::showInterstitial() {
    engine::log::info(kInterstitialShown);
}

}  // namespace ads
