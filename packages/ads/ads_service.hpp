// AdsService: the one advertising service of the game, shared by every scene. It forwards to its provider:
// the desktop one unless a platform build (or a test) installs another.
#pragma once

#include <memory>

#include "packages/ads/ads_provider.hpp"

namespace ads {

class AdsService {
public:
    static AdsService& instance();

    void requestBanner() { provider_->requestBanner(); }
    void showBanner() { provider_->showBanner(); }
    void showInterstitial() { provider_->showInterstitial(); }

    // Installs `provider` and returns the one it replaces; nullptr puts the desktop provider back.
    std::unique_ptr<AdsProvider> setProvider(std::unique_ptr<AdsProvider> provider);
    AdsProvider& provider() { return *provider_; }

private:
    AdsService();
    std::unique_ptr<AdsProvider> provider_;
};

}  // namespace ads
