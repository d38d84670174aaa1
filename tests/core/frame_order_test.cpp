// The lifecycle and the order of one frame, as recorded by a test component and a frame system that notes
// each engine stage.
#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/render/camera.hpp"
#include "engine/testing/world.hpp"
#include "recorder.hpp"

namespace engine::testing {
namespace {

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
    void beginFrame() override { journal().push_back("input, frame " + std::to_string(Time::frameCount())); }
    void physicsStep(float) override { journal().push_back("physics"); }
    void render() override { journal().push_back("render"); }
    void drawUi() override { journal().push_back("ui"); }
    void afterGui() override { journal().push_back("afterGui"); }
    void present() override { journal().push_back("present"); }
};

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
        invoke("Delayed", 0);
        startCoroutine(seconds());
        startCoroutine(endOfFrame());
        startCoroutine(nextFrame());
    }
    void update() override {
        if (Time::frameCount() != 2) return;
        startCoroutine(endOfFrame());
        destroy(gameObject());
    }
    static void describe(TypeInfo<Steps>& t) { t.method("Delayed", &Steps::Delayed); }
};

TEST_F(FrameOrder, OneFrameRunsTheEngineStagesAndTheCallbacksInTheWrittenOrder) {
    TypeRegistry::instance().add<Steps>("Steps");
    Stages stages;
    world.enableRendering();
    world.runtime().addSystem(stages);
    auto& go = world.create("A");
    go.addComponent<Camera>();
    go.addComponent<Recorder>();
    go.addComponent<Steps>();
    EXPECT_EQ(journal(), (std::vector<std::string>{"R.awake", "R.enable"}));
    journal().clear();

    world.frames(1);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"input, frame 1", "physics", "R.start", "R.update", "delayed",
                                        "routine.seconds", "R.late", "R.postRender", "render", "ui", "R.gui",
                                        "afterGui", "present", "routine.endOfFrame"}));
    journal().clear();
    world.frames(1);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"input, frame 2", "physics", "R.update", "routine.nextFrame",
                                        "R.late", "R.postRender", "render", "ui", "R.gui", "afterGui",
                                        "present", "routine.endOfFrame", "R.disable", "R.destroy"}))
        << "a destroy queued in update happens after the end of the frame";
    world.runtime().removeSystem(stages);
}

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

}  // namespace
}  // namespace engine::testing
