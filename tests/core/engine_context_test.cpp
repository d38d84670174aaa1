// The engine context: systems found through the current runtime, owned ones torn down newest first after
// the scene, and several engines side by side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine_context.hpp"
#include "engine/core/runtime.hpp"
#include "engine/store/memory/memory_store.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/testing/world.hpp"
#include "recorder.hpp"

namespace engine::testing {
namespace {

// A frame system that notes its frames, and its end in the recorders' journal.
struct Noting : FrameSystem {
    explicit Noting(std::string n) : name(std::move(n)) {}
    // Written from the destructor, so the order of teardown can be read from the journal after the
    // runtime itself is gone.
    ~Noting() override { journal().push_back(name + " ends"); }
    void beginFrame() override { ++frames; }
    std::string name;
    int frames = 0;
};

// A type of its own, so it can stand in the context beside a Noting. Lookup must go by the exact
// type: find<Noting>() is expected to return the first system, although this newer one derives
// from Noting.
struct Other : Noting {
    using Noting::Noting;
};

TEST(EngineContext, OwnedSystemsJoinTheFrameAndGoNewestFirstAfterTheScene) {
    registerRecorder();
    {
        Runtime runtime;
        Noting& first = runtime.context().emplace<Noting>("first");
        runtime.context().emplace<Other>("second");
        runtime.scene().createObject("Watcher").addComponent<Recorder>().label = "watcher";
        runtime.frames(2);
        // Nothing but emplace() was called for it, so the context itself must have added the
        // system to the frame.
        EXPECT_EQ(first.frames, 2);
        EXPECT_EQ(runtime.context().find<Noting>(), &first);
        // Drops what the recorder noted while the scene ran; what follows comes from the runtime's
        // teardown at the end of this block.
        journal().clear();
    }
    // Guards the size() - 2 index below, which would wrap around on a shorter journal.
    ASSERT_GE(journal().size(), 2u);
    EXPECT_EQ(journal().back(), "first ends");
    EXPECT_EQ(journal()[journal().size() - 2], "second ends");
    EXPECT_EQ(journal().front(), "watcher.disable") << "the scene ends first";
}

TEST(EngineContext, WithdrawingLeavesANewerServiceInPlace) {
    World world;
    MemoryStore a, b;
    world.context().provide<SettingsStore>(&a);
    world.context().provide<SettingsStore>(&b);
    // The pointer says whose registration to withdraw. The first store has already been replaced,
    // so this must not remove the second.
    world.context().withdraw<SettingsStore>(&a);
    EXPECT_EQ(&SettingsStore::current(), &b);
    world.context().withdraw<SettingsStore>(&b);
    // Withdrawing the last one leaves nothing: neither the first store nor the world's own comes
    // back. It also leaves the context without pointers to the two local stores, which are
    // destroyed before the world.
    EXPECT_EQ(world.context().find<SettingsStore>(), nullptr);
}

TEST(EngineContext, EachRuntimeHasItsOwnSystemsAndOneIsCurrent) {
    World outer;
    outer.store().setInt("Coins", 1);
    {
        World inner;
        inner.store().setInt("Coins", 2);
        EXPECT_EQ(SettingsStore::current().getInt("Coins"), 2) << "the newest runtime is current";
        outer.runtime().makeCurrent();
        EXPECT_EQ(SettingsStore::current().getInt("Coins"), 1);
        // Made current again so that the block ends by destroying the current runtime, the case in
        // which another has to take its place.
        inner.runtime().makeCurrent();
    }
    EXPECT_EQ(Runtime::currentOrNull(), &outer.runtime()) << "when the current one goes, the newest left is";
    EXPECT_EQ(SettingsStore::current().getInt("Coins"), 1);
}

}  // namespace
}  // namespace engine::testing
