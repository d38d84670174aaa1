// The start routine laid out as the HUD does it: the three buttons stacked, the engine on top and the hand
// brake at the bottom, each with its key. Only the button on top answers, to the pointer or to its key.
#include "engine/core/screen.hpp"
#include "engine/input/key_code.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "gameplay/hud_key.hpp"
#include "gameplay_fixture.hpp"

namespace gameplay::testing {
namespace {

using engine::KeyCode;

class StartRoutineTest : public GameplayTest {
protected:
    void SetUp() override {
        engine::Screen::setSize(1280, 720);
        world.store().setInt("ModeNo", 1);
        startScene();
        object("Canvas").addComponent<engine::Canvas>();
        struct Step {
            const char* path;
            const char* method;
            KeyCode key;
        };
        const Step bottomFirst[] = {{"Canvas/HandBrake", "HandBreakDownButoon", KeyCode::H},
                                    {"Canvas/SeatBelt", "WearSeatBelt", KeyCode::B},
                                    {"Canvas/Start", "EngineStartButton", KeyCode::E}};
        for (const Step& step : bottomFirst) {
            engine::GameObject& button = object(step.path);
            button.transform().setSiblingIndex(button.transform().parent()->childCount() - 1);
            button.addComponent<engine::RectTransform>().sizeDelta = {180, 60};
            button.addComponent<engine::Image>();
            button.addComponent<engine::Button>().onClick.addBinding(rules(), step.method);
            button.addComponent<HudKey>().key = step.key;
        }
        world.advance(2.1);  // past onStartGame, which takes the controls away
    }
    void tap(KeyCode key) {
        world.script().key(key, true);
        world.frames(1);
        world.script().key(key, false);
        world.frames(1);
    }
    bool released() { return !body().isKinematic && controller().enabled(); }

    engine::UiSystem& ui = world.context().emplace<engine::UiSystem>();
};

TEST_F(StartRoutineTest, KeysWorkOnlyForTheButtonOnTopSoTheOrderHolds) {
    tap(KeyCode::H);
    tap(KeyCode::B);
    EXPECT_FALSE(released()) << "the hand brake is hidden under the engine button";
    EXPECT_TRUE(shown("Canvas/SeatBelt")) << "and so is the seat belt";

    tap(KeyCode::E);
    EXPECT_FALSE(shown("Canvas/Start"));
    tap(KeyCode::H);
    EXPECT_FALSE(released()) << "the seat belt now covers the hand brake";

    tap(KeyCode::B);
    EXPECT_FALSE(shown("Canvas/SeatBelt"));
    tap(KeyCode::H);
    EXPECT_TRUE(released());
}

}  // namespace
}  // namespace gameplay::testing
