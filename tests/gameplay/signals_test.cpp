// Traffic lights, the cut-scene hand-over, the indicator's blink and the other timed switches.
#include "gameplay/car_indicators.hpp"
#include "gameplay/engine_start_sound.hpp"
#include "gameplay/road_lights.hpp"
#include "gameplay/stop_cut_scene.hpp"
#include "gameplay/stop_tyers_cut_scene.hpp"
#include "gameplay/ui_lights_controller.hpp"
#include "gameplay_fixture.hpp"
#include "packages/tween/tween_visual_manager.hpp"

namespace gameplay::testing {
namespace {

// Runs timed components in a simulated world: a test fills in their fields, moves the clock with
// advance and looks at the objects around the moment a switch is due, so that a time of 10 s is
// pinned between 9.9 and 10.1. Google Test builds a new fixture for every test, so no world is
// shared between them.
class SignalsTest : public ::testing::Test {
protected:
    SignalsTest() {
        // The types are registered in the constructor, ahead of the first addComponent in a test
        // body.
        tween::registerTweenTypes();
        registerGameplayTypes();
    }
    engine::testing::World world;
};

TEST_F(SignalsTest, RoadLightsOpenTheRoadAtFourteenSeconds) {
    auto lamps = world.makeObjects({"Red", "Yellow", "Green", "Hurdle"});
    auto& light = world.create("Light").addComponent<RoadLights>();
    light.redLight = lamps[0];
    light.yellowLight = lamps[1];
    light.greenLight = lamps[2];
    light.hurdle = lamps[3];
    // The hurdle starts hidden, so finding it shown at 9.9 s proves that the lights put it up
    // themselves.
    lamps[3]->setActive(false);
    struct Case {
        double at;
        bool red, yellow, green, hurdle;
    };
    // Red lasts until 10 s and yellow until 14 s; the rows stand on both sides of these changes,
    // and the one at 60 s shows that green does not go back to red.
    const Case cases[] = {{9.9, true, false, false, true},
                          {10.05, false, true, false, true},
                          {13.9, false, true, false, true},
                          {14.05, false, false, true, false},
                          {60, false, false, true, false}};
    double now = 0;
    for (const Case& c : cases) {
        // The table holds times since the start while advance takes a step, so going from 9.9 to
        // 10.05 moves the clock by 0.15 s.
        world.advance(c.at - now);
        now = c.at;
        SCOPED_TRACE(c.at);
        EXPECT_EQ(light.redLight->activeSelf(), c.red);
        EXPECT_EQ(light.yellowLight->activeSelf(), c.yellow);
        EXPECT_EQ(light.greenLight->activeSelf(), c.green);
        EXPECT_EQ(light.hurdle->activeSelf(), c.hurdle);
    }
}

TEST_F(SignalsTest, IndicatorBlinksWithoutEnd) {
    auto lamp = world.makeObjects({"Lamp"})[0];
    lamp->setActive(false);
    auto& indicator = world.create("Indicator").addComponent<CarIndicators>();
    indicator.lightON = lamp;
    // A leftover 9 makes the reset to 0 in the first frame visible.
    world.store().setInt("Buttonvalue", 9);
    world.frames(1);
    EXPECT_EQ(world.store().getInt("Buttonvalue"), 0);
    indicator.onlight();
    // The lamp lights at once and changes every second: lit at 0 s, dark at 1 s, lit at 2 s.
    for (int second = 0; second < 40; ++second) {
        EXPECT_EQ(lamp->activeSelf(), second % 2 == 0) << "at " << second << " s";
        world.advance(1);
    }
    // This puts the clock at 40.5 s, in the middle of a lit second, away from the edge of a blink.
    world.advance(0.5);
    indicator.ClickBtn();
    EXPECT_TRUE(lamp->activeSelf());
}

TEST_F(SignalsTest, EngineStartSoundHidesItselfOnceAfterItsTime) {
    auto& sound = world.create("Sound").addComponent<EngineStartSound>();
    sound.off = 3;
    world.advance(2.9);
    EXPECT_TRUE(sound.gameObject().activeSelf());
    world.advance(0.2);
    EXPECT_FALSE(sound.gameObject().activeSelf());
    sound.gameObject().setActive(true);
    // 5 s is longer than the 3 s of off, so a countdown that began again on reactivation would
    // have hidden the object.
    world.advance(5);
    EXPECT_TRUE(sound.gameObject().activeSelf());
}

TEST_F(SignalsTest, StopTyersCutSceneStopsItsTweenAfterNumberSeconds) {
    engine::GameObject& tyres = world.create("Tyres");
    auto& tween = tyres.addComponent<tween::TweenAnimation>();
    auto& manager = tyres.addComponent<tween::TweenVisualManager>();
    auto& stopper = tyres.addComponent<StopTyersCutScene>();
    EXPECT_EQ(stopper.number, 10);
    world.advance(9.9);
    EXPECT_TRUE(tween.enabled());
    EXPECT_TRUE(manager.enabled());
    world.advance(0.2);
    EXPECT_FALSE(tween.enabled());
    EXPECT_FALSE(manager.enabled());
}

TEST_F(SignalsTest, MenuLightsRunRedYellowGreenHalfASecondApart) {
    auto lamps = world.makeObjects({"Red", "Yellow", "Green", "Car"});
    auto& carTween = lamps[3]->addComponent<tween::TweenAnimation>();
    carTween.setEnabled(false);
    engine::GameObject& holder = world.create("Lights");
    // The holder stays inactive until the lamps and the car are assigned, because the first phase
    // runs inside setActive(true).
    holder.setActive(false);
    auto& lights = holder.addComponent<UILightsController>();
    lights.redLight = lamps[0];
    lights.yellowLight = lamps[1];
    lights.greenLight = lamps[2];
    lights.car = lamps[3];
    holder.setActive(true);
    EXPECT_TRUE(carTween.enabled());
    EXPECT_TRUE(lamps[0]->activeSelf());
    EXPECT_FALSE(lamps[1]->activeSelf());
    // The tween is switched off again so that the last check can tell that the green phase, 1 s
    // after the start, enables it a second time.
    carTween.setEnabled(false);
    lights.setEnabled(false);  // pending phases still run
    world.advance(0.55);
    EXPECT_TRUE(lamps[1]->activeSelf());
    EXPECT_FALSE(lamps[0]->activeSelf());
    world.advance(0.5);
    EXPECT_TRUE(lamps[2]->activeSelf());
    EXPECT_FALSE(lamps[1]->activeSelf());
    EXPECT_TRUE(carTween.enabled());
}

class CutSceneTest : public GameplayTest {};

// Each pass loads the scene again, so the zero length starts from the same hidden car as the 3 s
// one.
TEST_F(CutSceneTest, HandsOverAfterItsLengthAndAtOnceWithALengthOfZero) {
    for (int length : {3, 0}) {
        SCOPED_TRACE(length);
        world.store().setInt("ModeNo", 1);
        startScene();
        object("Car").setActive(false);
        engine::GameObject& cut = world.create("CutScene");
        // Inactive while the timer is set, so that the cut-scene starts with the length of this
        // pass.
        cut.setActive(false);
        cut.addComponent<StopCutScene>().stopCutsceneTimer = length;
        cut.setActive(true);
        world.frames(1);
        if (length > 0) {
            EXPECT_FALSE(shown("DriveCam"));
            EXPECT_FALSE(shown("DriveCanvas"));
            EXPECT_FALSE(shown("Canvas"));
            EXPECT_TRUE(shown("CutsceneCam"));
            world.advance(length - 0.1);
            EXPECT_FALSE(shown("Car"));
            world.advance(0.2);
        }
        // A length of 0 is due in the frame the cut-scene starts, before anything is drawn.
        EXPECT_TRUE(shown("Car"));
        EXPECT_TRUE(shown("DriveCam"));
        EXPECT_TRUE(shown("DriveCanvas"));
        EXPECT_TRUE(shown("Canvas"));
        EXPECT_FALSE(shown("CutsceneCam"));
        EXPECT_FALSE(cut.activeSelf());
    }
}

}  // namespace
}  // namespace gameplay::testing
