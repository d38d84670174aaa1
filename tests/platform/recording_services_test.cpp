// Recording services and the current instance: what a headless run and game code rely on.
#include "engine/platform/recording_services.hpp"

#include <gtest/gtest.h>

#include "engine/testing/world.hpp"

namespace engine::testing {
namespace {

TEST(RecordingServices, QuitIsRecordedAndStillEndsTheRun) {
    World world;
    RecordingServices services;
    services.quit();
    EXPECT_EQ(services.quitCount(), 1);
    EXPECT_TRUE(world.runtime().quitRequested());

    int handled = 0;
    services.setQuitHandler([&] { ++handled; });
    services.quit();
    EXPECT_EQ(services.quitCount(), 2);
    EXPECT_EQ(handled, 1);
}

TEST(RecordingServices, PageCallsAreRecordedWithTheirArguments) {
    RecordingServices services;
    services.callPageFunction("Download", {"iVBORw0KGgo=", "../x"});
    services.callPageFunction("Ready", {});
    EXPECT_EQ(services.pageCalls(),
              (std::vector<PageCall>{{"Download", {"iVBORw0KGgo=", "../x"}}, {"Ready", {}}}));
}

TEST(ApplicationServices, CurrentFallsBackToRefusingWithALine) {
    World world;
    ApplicationServices::current().openUrl("https://example.com/");
    ApplicationServices::current().callPageFunction("Download", {});
    EXPECT_EQ(world.logLines().size(), 2u);
    ApplicationServices::current().quit();
    EXPECT_TRUE(world.runtime().quitRequested());

    RecordingServices services;
    world.context().provide<ApplicationServices>(&services);
    ApplicationServices::current().openUrl("https://example.com/");
    world.context().withdraw<ApplicationServices>(&services);
    EXPECT_EQ(services.openedUrls().size(), 1u);
}

}  // namespace
}  // namespace engine::testing
