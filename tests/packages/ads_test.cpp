// The advertising service: the desktop provider says one line per call and does nothing else; another
// provider gets every call in order.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.hpp"
#include "engine/testing/world.hpp"
#include "packages/ads/ads_service.hpp"
#include "packages/ads/desktop_ads_provider.hpp"
#include "packages/ads/recording_ads_provider.hpp"

namespace ads {
namespace {

// Drives the process-wide AdsService with its desktop provider and with a recording one, reading
// results from the captured log or from the recorded calls. The service outlives each test, so the
// fixture's destructor passes null to bring the desktop provider back; otherwise an installed
// provider would leak into the next test. That destructor body runs before the World member is
// destroyed.
class AdsTest : public ::testing::Test {
protected:
    ~AdsTest() override { AdsService::instance().setProvider(nullptr); }
    engine::testing::World world;
};

TEST_F(AdsTest, TheDesktopProviderWritesExactlyOneInformationLinePerCall) {
    AdsService& ads = AdsService::instance();
    EXPECT_EQ(&ads, &AdsService::instance());
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    // The calls are stored as functions so that each one runs inside the loop, after the log has
    // been cleared.
    const Case cases[] = {
        {[&] { ads.requestBanner(); }, "ads: banner requested (no advertising on the desktop)"},
        {[&] { ads.showBanner(); }, "ads: banner shown (no advertising on the desktop)"},
        {[&] { ads.showInterstitial(); }, "ads: interstitial shown (no advertising on the desktop)"},
    };
    for (const Case& c : cases) {
        world.clearLog();
        c.call();
        // Comparing the whole list fails on an extra line as well as on a missing or different
        // one.
        EXPECT_EQ(world.logLines(), std::vector<std::string>{c.line});
        // This has to stop the test, because back() on an empty container is undefined.
        ASSERT_FALSE(engine::log::captured().empty());
        EXPECT_EQ(engine::log::captured().back().level, engine::LogLevel::Info);
    }
}

TEST_F(AdsTest, AnInstalledProviderGetsEveryCallInOrderAndNullPutsTheDesktopBack) {
    auto owned = std::make_unique<RecordingAdsProvider>();
    // The reference is taken before ownership moves into the service. It is read only while this
    // provider is still installed, ahead of the setProvider(nullptr) below.
    RecordingAdsProvider& recording = *owned;
    auto previous = AdsService::instance().setProvider(std::move(owned));
    EXPECT_NE(dynamic_cast<DesktopAdsProvider*>(previous.get()), nullptr);

    world.clearLog();
    AdsService& ads = AdsService::instance();
    ads.requestBanner();
    ads.showBanner();
    ads.showInterstitial();
    ads.showBanner();
    EXPECT_EQ(recording.calls(), (std::vector<AdsCall>{AdsCall::RequestBanner, AdsCall::ShowBanner,
                                                       AdsCall::ShowInterstitial, AdsCall::ShowBanner}));
    // An empty log shows that the desktop provider was replaced, not merely joined by the
    // recorder.
    EXPECT_TRUE(world.logLines().empty());

    AdsService::instance().setProvider(nullptr);
    EXPECT_NE(dynamic_cast<DesktopAdsProvider*>(&AdsService::instance().provider()), nullptr);
}

}  // namespace
}  // namespace ads
