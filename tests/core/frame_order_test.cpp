// The lifecycle and the order of one frame, as recorded by a test component and a frame system that notes
// each engine stage.
#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/render/camera.hpp"
#include "engine/testing/world.hpp"
#include "recorder.hpp"

namespace engine::testing {
namespace {

// Drives a World one frame at a time and compares a shared journal with the exact sequence of
// lines expected. Recorder and the small behaviours here push a line from each callback they
// override, and Stages pushes one from each engine stage, so a single vector shows how the two
// interleave. The journal is static and outlives a test, so SetUp empties it, and tests clear it
// again between phases to look at one step alone. Some notes come at once from addComponent,
// setActive or setEnabled, while the others need world.frames to run.
class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override {
        registerRecorder();
        journal().clear();
    }
    World world;
};

// Added after the world's own systems, so each of its notes follows that stage's engine work.
struct Stages : FrameSystem {
    // The number goes into the note so that the expected lines also prove the count has already
    // moved on when input is handled: the first frames(1) gives "input, frame 1", not 0.
    void beginFrame() override { journal().push_back("input, frame " + std::to_string(Time::frameCount())); }
    void physicsStep(float) override { journal().push_back("physics"); }
    void afterUpdate(float) override { journal().push_back("afterUpdate"); }
    void render() override { journal().push_back("render"); }
    void drawUi() override { journal().push_back("ui"); }
    void afterGui() override { journal().push_back("afterGui"); }
    void present() override { journal().push_back("present"); }
};

// Queues one piece of each kind of deferred work, so the journal shows where in the frame each
// kind is picked up again.
struct Steps : public Behaviour {
    Routine seconds() {
        co_await WaitForSeconds{0};
        journal().push_back("routine.seconds");
    }
    Routine nextFrame() {
        co_await WaitForNextFrame{};
        journal().push_back("routine.nextFrame");
    }
    Routine endOfFrame() {
        co_await WaitForEndOfFrame{};
        journal().push_back("routine.endOfFrame");
    }
    void Delayed() { journal().push_back("delayed"); }
    void start() override {
        // A zero delay still does not run the method inside start: "delayed" is expected after
        // this frame's afterUpdate, just ahead of the zero-second routine.
        invoke("Delayed", 0);
        startCoroutine(seconds());
        startCoroutine(endOfFrame());
        // Started last, in frame 1, yet it resumes in frame 2, between afterUpdate and the late
        // updates.
        startCoroutine(nextFrame());
    }
    void update() override {
        // Frame 1 is left to the work queued in start. In frame 2 the end-of-frame routine starts
        // before the destroy is queued, and it still resumes, which puts "routine.endOfFrame"
        // ahead of "R.disable".
        if (Time::frameCount() != 2) return;
        startCoroutine(endOfFrame());
        destroy(gameObject());
    }
    // invoke looks a method up by this registered name, so the string here and the one in start
    // must stay equal.
    static void describe(TypeInfo<Steps>& t) { t.method("Delayed", &Steps::Delayed); }
};

TEST_F(FrameOrder, OneFrameRunsTheEngineStagesAndTheCallbacksInTheWrittenOrder) {
    TypeRegistry::instance().add<Steps>("Steps");
    Stages stages;
    // Rendering and the Camera below go with the "R.postRender" lines. The lifecycle tests further
    // down set up neither and expect no such note from the same Recorder.
    world.enableRendering();
    world.runtime().addSystem(stages);
    auto& go = world.create("A");
    go.addComponent<Camera>();
    go.addComponent<Recorder>();
    go.addComponent<Steps>();
    // awake and onEnable have already run inside addComponent, before any frame. start is held
    // back until the first frame, where it follows physics and comes directly before the first
    // update.
    EXPECT_EQ(journal(), (std::vector<std::string>{"R.awake", "R.enable"}));
    journal().clear();

    world.frames(1);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"input, frame 1", "physics", "R.start", "R.update", "afterUpdate",
                                        "delayed", "routine.seconds", "R.late", "R.postRender", "render",
                                        "ui", "R.gui", "afterGui", "present", "routine.endOfFrame"}));
    journal().clear();
    world.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"input, frame 2", "physics", "R.update", "afterUpdate",
                                                   "routine.nextFrame", "R.late", "R.postRender", "render",
                                                   "ui", "R.gui", "afterGui", "present", "routine.endOfFrame",
                                                   "R.disable", "R.destroy"}))
        << "a destroy queued in update happens after the end of the frame";
    // stages is a local of this body while world belongs to the fixture and lives longer, so the
    // system is taken out before it goes out of scope.
    world.runtime().removeSystem(stages);
}

// The child's own flag stays on throughout, and only the parent is switched. Toggling the
// behaviour before the first frame is reported at once, yet start still comes only once. By the
// time the child is destroyed it has already had its disable, so only "R.destroy" is added.
TEST_F(FrameOrder, LifecycleFollowsActivationAndEnabling) {
    auto& parent = world.create("Parent");
    auto& child = world.create("Child", &parent.transform());
    parent.setActive(false);
    auto& r = child.addComponent<Recorder>();
    EXPECT_TRUE(journal().empty()) << "nothing awakes on an inactive object";

    parent.setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"R.awake", "R.enable"}));
    r.setEnabled(false);
    r.setEnabled(true);
    world.frames(1);
    parent.setActive(false);
    world.frames(1);
    destroy(child);
    world.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"R.awake", "R.enable", "R.disable", "R.enable", "R.start",
                                                   "R.update", "R.late", "R.gui", "R.disable", "R.destroy"}));
}

TEST_F(FrameOrder, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        void update() override {
            // The new component awakes inside this call, in the middle of the update walk, but its
            // start and first update wait for frame 2.
            if (Time::frameCount() == 1) gameObject().addComponent<Recorder>();
        }
    };
    world.create("A").addComponent<Spawner>();
    world.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"R.awake", "R.enable"}));
    journal().clear();
    world.frames(1);
    EXPECT_EQ(journal().front(), "R.start");
}

// Two whole frames pass without a start. Enabling again does not use start up either: it runs in
// the next frame, just before the first update.
TEST_F(FrameOrder, DisabledBehaviourDoesNotStartUntilEnabled) {
    auto& r = world.create("A").addComponent<Recorder>();
    r.setEnabled(false);
    world.frames(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"R.awake", "R.enable", "R.disable"}));
    journal().clear();
    r.setEnabled(true);
    world.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"R.enable", "R.start", "R.update", "R.late", "R.gui"}));
}

// Keeps the order of the walk and drops the rest, such as the "R.awake" that a Recorder notes
// before its label is set.
std::vector<std::string> updatesIn(const std::vector<std::string>& lines) {
    std::vector<std::string> found;
    for (const std::string& l : lines)
        if (l.ends_with(".update")) found.push_back(l);
    return found;
}

// Changes one behaviour's update makes to the others take effect at once in the same walk: those it removes
// or disables are skipped, one it enables again is updated if the walk has not passed it, and one it adds
// starts next frame.
TEST_F(FrameOrder, ChangesMadeDuringUpdateTakeEffectWithinTheSameWalk) {
    struct Meddler : Behaviour {
        std::vector<Recorder*> others;  // Z, B, C, D, E
        void update() override {
            if (Time::frameCount() != 2) return;
            // Z was created before M and has already been updated in this walk, so it still shows
            // in frame 2 and is gone from frame 3.
            others[0]->setEnabled(false);
            // others[1] points at a dead component from here on and must not be used again.
            destroyImmediate(*others[1]);
            others[2]->setEnabled(false);
            // D was disabled by the test between the two frames and lies ahead of M, so the walk
            // still reaches it.
            others[3]->setEnabled(true);
            others[4]->gameObject().setActive(false);
            gameObject().addComponent<Recorder>().label = "F";
        }
    };
    auto make = [&](const char* label) {
        auto& r = world.create(label).addComponent<Recorder>();
        r.label = label;
        return &r;
    };
    Recorder* z = make("Z");
    auto& meddler = world.create("M").addComponent<Meddler>();
    // Creation order is what the test rests on: Z comes before M, and B, C, D and E after it.
    // Making M first would remove "Z.update" from frame 2.
    meddler.others = {z, make("B"), make("C"), make("D"), make("E")};
    world.frames(1);
    meddler.others[3]->setEnabled(false);
    journal().clear();

    world.frames(1);
    EXPECT_EQ(updatesIn(journal()), (std::vector<std::string>{"Z.update", "D.update"}));
    journal().clear();
    world.frames(1);
    // Z, C and E are still off and B is gone. That leaves D and the newcomer F, which comes after
    // the older D.
    EXPECT_EQ(updatesIn(journal()), (std::vector<std::string>{"D.update", "F.update"}));
}

// The loop visits a behaviour only for the callbacks its type has of its own, however the type declares
// them and however the component was made.
class PrivateUpdate : public Behaviour {
    void update() override { journal().push_back("private.update"); }
};
// The callbacks are written here and only label is overridden below, so "derived.update" shows
// that a callback inherited from a middle class counts as the type's own and runs on the most
// derived object.
struct Base : Behaviour {
    void update() override { journal().push_back(label() + ".update"); }
    void lateUpdate() override { journal().push_back(label() + ".late"); }
    virtual std::string label() const { return "base"; }
};
struct Derived : Base {
    std::string label() const override { return "derived"; }
};
struct GuiOnly : Behaviour {
    void onGUI() override { journal().push_back("gui-only.gui"); }
    static void describe(TypeInfo<GuiOnly>&) {}
};

TEST_F(FrameOrder, EveryCallbackATypeHasOfItsOwnIsCalled) {
    auto& go = world.create("A");
    go.addComponent<PrivateUpdate>();
    go.addComponent<Derived>();
    // Adds the component through what the registry returns, not through a template argument, to
    // cover the second way of making one.
    go.addComponent(TypeRegistry::instance().add<GuiOnly>("GuiOnly"));
    world.frames(1);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"private.update", "derived.update", "derived.late", "gui-only.gui"}));
}

}  // namespace
}  // namespace engine::testing
