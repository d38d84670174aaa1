// The gaze system's events: what raises them, and subscriptions that end with their token and count from the
// next raise when they change during one.
#include <memory>
#include <optional>

#include "tests/gaze/gaze_fixture.hpp"

namespace GazeInput::test {
namespace {

using Hover = GazeEvent<VREventSystem::Hover>;

// Ten frames give ten hits but nine hovers: one frame on the item raises the hit event without a
// hover.
TEST_F(GazeRig, HoverEveryFrameOnAnItemDeselectWhenTheGazeLeavesAndEveryHit) {
    target("Button", {0, 0, 3});
    VREventSystem& gaze = makeSystem();
    int hovers = 0, deselects = 0, hits = 0;
    float distance = 0;
    // OnHover and OnDeselect are static, so they outlive this test, while the lambdas capture its
    // locals by reference. The tokens end the subscriptions before those locals go, and discarding
    // one here would unsubscribe at once.
    auto hover = VREventSystem::OnHover.subscribe([&] { ++hovers; });
    auto deselect = VREventSystem::OnDeselect.subscribe([&] { ++deselects; });
    auto hit = gaze.OnRaycasthit.subscribe([&](const engine::RaycastHit& h) {
        ++hits;
        distance = h.distance;
    });
    world.frames(10);
    EXPECT_EQ(hovers, 9);
    EXPECT_EQ(hits, 10);
    // The unit box is centred 3 ahead, so its near face is 3 - 0.5 = 2.5 from the eye.
    EXPECT_FLOAT_EQ(distance, 2.5f);
    lookAt({0, 5, 3});
    world.frames(1);
    EXPECT_EQ(deselects, 1);
    EXPECT_EQ(hits, 10) << "nothing hit";

    hover.reset();
    lookAt({0, 0, 3});
    world.frames(3);
    EXPECT_EQ(hovers, 9) << "a dropped subscription hears nothing more";
}

TEST(GazeEvents, ATokenUnsubscribesWhenItGoesEvenAfterTheEvent) {
    engine::testing::World world;
    const engine::Behaviour& raiser = world.create("Raiser").addComponent<EventLog>();
    int calls = 0;
    auto event = std::make_unique<Hover>();
    {
        // The inner scope exists to destroy the token while the event is still alive; the block
        // below tests the opposite order.
        auto token = event->subscribe([&] { ++calls; });
        EXPECT_TRUE(event->hasSubscribers());
        event->raise(raiser, "OnHover");
    }
    EXPECT_FALSE(event->hasSubscribers());
    event->raise(raiser, "OnHover");
    EXPECT_EQ(calls, 1);

    auto outliving = event->subscribe([&] { ++calls; });
    event.reset();
    EXPECT_FALSE(outliving.active());
    outliving.reset();  // the event has gone: nothing to do, nothing to crash on
}

TEST(GazeEvents, ChangesMadeDuringARaiseCountFromTheNextRaise) {
    engine::testing::World world;
    const engine::Behaviour& raiser = world.create("Raiser").addComponent<EventLog>();
    Hover event;
    int first = 0, second = 0, late = 0;
    // These are declared before the first subscriber because its lambda captures them by
    // reference, and they are optional because they are filled later.
    std::optional<Hover::Subscription> secondToken, lateToken;
    auto firstToken = event.subscribe([&] {
        ++first;
        secondToken.reset();  // drops the subscriber after this one...
        // The first subscriber runs in both raises. Without the check the second raise would
        // replace the token and so drop the subscription that is about to be counted.
        if (!lateToken) lateToken = event.subscribe([&] { ++late; });  // ...and adds one
    });
    secondToken = event.subscribe([&] { ++second; });

    event.raise(raiser, "OnHover");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "dropped during the raise: still called in it";
    EXPECT_EQ(late, 0) << "added during the raise: not yet";
    event.raise(raiser, "OnHover");
    EXPECT_EQ(second, 1);
    EXPECT_EQ(late, 1);
}

TEST(GazeEvents, AFailingSubscriberIsLoggedAndTheOthersStillRun) {
    engine::testing::World world;
    const engine::Behaviour& raiser = world.create("Raiser").addComponent<EventLog>();
    Hover event;
    int after = 0;
    engine::Ref<GameObject> none;
    // Dereferencing the null reference makes this subscriber fail. It is subscribed ahead of the
    // good one, so a raise that stopped at the failure would leave `after` at 0.
    auto failing = event.subscribe([&] { none->setActive(false); });
    auto fine = event.subscribe([&] { ++after; });
    event.raise(raiser, "OnHover");
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(world.logged("OnHover"));
}

}  // namespace
}  // namespace GazeInput::test
