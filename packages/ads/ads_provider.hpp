// The seam where a platform's advertising network plugs in: the service forwards every call to one provider.
#pragma once

namespace ads {

class AdsProvider {
public:
    virtual ~AdsProvider() = default;
    // Asks the network for a banner, so that showing one later is instant.
    virtual void requestBanner() = 0;
    virtual void showBanner() = 0;
    // A full-screen advertisement between two parts of the game.
    virtual void showInterstitial() = 0;
};

}  // namespace ads
