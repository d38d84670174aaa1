// A provider for tests and headless runs: it remembers each call, in order, and does nothing else.
#pragma once

#include <string_view>
#include <vector>

#include "packages/ads/ads_provider.hpp"

namespace ads {

enum class AdsCall { RequestBanner, ShowBanner, ShowInterstitial };
std::string_view adsCallName(AdsCall call);

class RecordingAdsProvider : public AdsProvider {
public:
    void requestBanner() override { calls_.push_back(AdsCall::RequestBanner); }
    void showBanner() override { calls_.push_back(AdsCall::ShowBanner); }
    void showInterstitial() override { calls_.push_back(AdsCall::ShowInterstitial); }

    const std::vector<AdsCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<AdsCall> calls_;
};

}  // namespace ads
