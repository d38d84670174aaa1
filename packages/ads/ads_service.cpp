// The shared service and its provider swap.
#include "packages/ads/ads_service.hpp"

#include "packages/ads/desktop_ads_provider.hpp"

namespace ads {

// Fills provider_ on construction, and setProvider replaces a null argument before the swap, so
// the forwarding calls can use the pointer without a check.
AdsService::AdsService() : provider_(std::make_unique<DesktopAdsProvider>()) {}

AdsService& AdsService::instance() {
    static AdsService service;
    return service;
}

std::unique_ptr<AdsProvider> AdsService::setProvider(std::unique_ptr<AdsProvider> provider) {
    if (!provider) provider = std::make_unique<DesktopAdsProvider>();
    std::swap(provider, provider_);
    return provider;
}

}  // namespace ads
