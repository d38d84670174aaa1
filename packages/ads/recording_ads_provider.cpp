// Names of the recorded calls, for test messages.
#include "packages/ads/recording_ads_provider.hpp"

namespace ads {

std::string_view adsCallName(AdsCall call) {
    switch (call) {
        case AdsCall::RequestBanner:
            return "requestBanner";
        case AdsCall::ShowBanner:
            return "showBanner";
        case AdsCall::ShowInterstitial:
            return "showInterstitial";
    }
    return "?";
}

}  // namespace ads
