// Both go through the service's one shared instance; what the provider does with a request is its concern.
#include "frontend/ad_triggers.hpp"

#include "packages/ads/ads_service.hpp"

namespace frontend {

void AdsCalling::onEnable() {
    ads::AdsService::instance().showInterstitial();
}

void banner::onEnable() {
    ads::AdsService::instance().showBanner();
}

}  // namespace frontend
