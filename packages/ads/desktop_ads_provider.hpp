// The desktop build's provider: there is no advertising on the desktop, so each call only says so in one
// information line; it opens no connection and shows nothing.
#pragma once

#include "packages/ads/ads_provider.hpp"

namespace ads {

class DesktopAdsProvider : public AdsProvider {
public:
    static constexpr const char* kBannerRequested = "ads: banner requested (no advertising on the desktop)";
    static constexpr const char* kBannerShown = "ads: banner shown (no advertising on the desktop)";
    static constexpr const char* kInterstitialShown =
        "ads: interstitial shown (no advertising on the desktop)";

    void requestBanner() override;
    void showBanner() override;
    void showInterstitial() override;
};

}  // namespace ads
