// SDL events to engine input: every engine key has its scancode, pointers and touches land in bottom-left
// pixels, text arrives typed and composed while asked for, and closing the window asks the game to quit.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>

#include "engine/core/screen.hpp"
#include "engine/input/sdl/detail/sdl_key_map.hpp"
#include "engine/input/sdl/sdl_event_pump.hpp"
#include "engine/testing/world.hpp"

namespace engine {
namespace {

// Events are built by hand and passed straight to the pump, so the mapping is checked without a
// real keyboard, mouse or controller. The first test looks only at the key table; the others share
// a fixture that joins a pump to the input state of a test world. Its feed hands over one event
// and then begins a frame, so a press or release shows as an edge in that frame and is gone after
// the next. The text and quit tests also call the pump directly, because the moment at which a
// frame begins matters there.
TEST(SdlKeyMap, EveryEngineKeyHasAScancodeThatMapsBack) {
    for (const auto& [name, key] : enumNames(KeyCode{})) {
        // The mouse-button keys come from the pointer's buttons, not from the keyboard.
        if (key == KeyCode::None || key == KeyCode::Mouse0 || key == KeyCode::Mouse1 ||
            key == KeyCode::Mouse2)
            continue;
        // Going to a scancode and back also catches two engine keys given the same scancode, since
        // the way back can return only one of them.
        SDL_Scancode scancode = scancodeFromKey(key);
        EXPECT_NE(scancode, SDL_SCANCODE_UNKNOWN) << name;
        EXPECT_EQ(keyFromScancode(scancode), key) << name;
    }
    // Several scancodes may share one key. The loop asks for a single scancode per key, so such an
    // extra has to be checked from this side.
    EXPECT_EQ(keyFromScancode(SDL_SCANCODE_KP_ENTER), KeyCode::Return);
    EXPECT_EQ(keyFromScancode(SDL_SCANCODE_CAPSLOCK), std::nullopt);
    // A negative value lies outside the enum, so a lookup by index has to check its lower bound as
    // well as its upper one.
    EXPECT_EQ(keyFromScancode(static_cast<SDL_Scancode>(-3)), std::nullopt);
}

class Pump : public ::testing::Test {
protected:
    // The expected positions below all follow from this size: y is flipped against 720, and finger
    // fractions are scaled by 1280 and 720.
    void SetUp() override { Screen::setSize(1280, 720); }
    // The frame must begin after the event is handled, as that is when the queries start to report
    // it. Two feeds are therefore two separate frames.
    void feed(const SDL_Event& e) {
        pump_.handle(e);
        world_.input().beginFrame();
    }
    static SDL_Event key(SDL_Scancode scancode, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = scancode;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // Coordinates are window pixels counted from the top left. A device other than 0 lets a test
    // pose as SDL's touch-made mouse.
    static SDL_Event button(Uint8 which, bool down, int x, int y, Uint32 device = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = which;
        e.button.x = x;
        e.button.y = y;
        e.button.which = device;
        return e;
    }
    // Unlike a button's pixels, x and y here are fractions of the window, from 0 to 1, counted
    // from the top left.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    // Must stay above pump_, whose initializer takes this world's input; members are built in the
    // order they are declared.
    testing::World world_;
    SdlEventPump pump_{world_.input()};
};

TEST_F(Pump, KeysGoDownAndUpByScancode) {
    feed(key(SDL_SCANCODE_W, true));
    EXPECT_TRUE(world_.input().keyDown(KeyCode::W));
    feed(key(SDL_SCANCODE_W, true, true));
    EXPECT_TRUE(world_.input().key(KeyCode::W));
    EXPECT_FALSE(world_.input().keyDown(KeyCode::W)) << "auto-repeat is not a new press";
    feed(key(SDL_SCANCODE_W, false));
    EXPECT_TRUE(world_.input().keyUp(KeyCode::W));
}

TEST_F(Pump, MouseButtonsMapToPrimarySecondaryMiddleAtBottomLeftPixels) {
    const std::pair<Uint8, int> buttons[] = {
        {SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
    for (auto [sdl, engineButton] : buttons) {
        feed(button(sdl, true, 100, 20));
        EXPECT_TRUE(world_.input().buttonDown(engineButton)) << engineButton;
        // SDL's y of 20 from the top becomes 720 - 20 = 700 from the bottom.
        EXPECT_EQ(world_.input().mousePosition(), (Vector2{100, 700}));
        feed(button(sdl, false, 100, 20));
        EXPECT_TRUE(world_.input().buttonUp(engineButton)) << engineButton;
    }
    // Fingers already drive button 0 by themselves, so taking SDL's imitation too would count one
    // tap twice.
    feed(button(SDL_BUTTON_LEFT, true, 5, 5, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(world_.input().button(0)) << "mouse events made up from touches are dropped";
}

TEST_F(Pump, WheelStepsFollowTheUsersDirection) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // Both the whole and the precise step are set, so the two fields agree on 2.
    e.wheel.y = 2;
    e.wheel.preciseY = 2;
    feed(e);
    EXPECT_FLOAT_EQ(world_.input().scroll(), 2);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    feed(e);
    // Exactly -2 also shows that the 2 of the previous frame was not carried over, which would
    // have given 0.
    EXPECT_FLOAT_EQ(world_.input().scroll(), -2);
}

TEST_F(Pump, FingersBecomeTouchesAndTheFirstIsThePrimaryButton) {
    feed(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    EXPECT_TRUE(world_.input().buttonDown(0));
    // 0.5 * 1280 = 640, and 0.25 * 720 = 180 from the top is 540 from the bottom.
    EXPECT_EQ(world_.input().mousePosition(), (Vector2{640, 540}));
    feed(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
    feed(finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
    ASSERT_EQ(world_.input().touches().size(), 2u);
    // 0.2 * 1280 = 256, and 720 - 0.2 * 720 = 576.
    EXPECT_EQ(world_.input().touches()[1].position, (Vector2{256, 576}));
    EXPECT_EQ(world_.input().touches()[1].phase, TouchPhase::Moved);
    // The second finger moved, but the pointer stays with the finger that came first.
    EXPECT_EQ(world_.input().mousePosition(), (Vector2{640, 540}));
    feed(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_TRUE(world_.input().buttonUp(0));
    // A lifted finger stays in the list for the frame in which it ends, so game code can still see
    // the Ended phase.
    EXPECT_EQ(world_.input().touches()[0].phase, TouchPhase::Ended);
}

TEST_F(Pump, TypedAndComposedTextReachTheInputStateWhileAFieldAsksForIt) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "é");
    SDL_Event composing{};
    composing.type = SDL_TEXTEDITING;
    std::snprintf(composing.edit.text, sizeof composing.edit.text, "%s", "か");
    // No frame begins between the two events, so the typed and the composed text have to arrive
    // together in one frame.
    pump_.handle(typed);
    feed(composing);
    EXPECT_EQ(world_.input().text(), "é");
    EXPECT_EQ(world_.input().composition(), "か");

    // A request lasts for one frame. The first pump sees it and turns text input on; after
    // beginFrame nobody has asked again, so the second pump turns it off, and the next beginFrame
    // shows the emptied composition.
    world_.input().requestTextInput({10, 10, 100, 30});
    pump_.pump();
    EXPECT_TRUE(SDL_IsTextInputActive());
    world_.input().beginFrame();
    pump_.pump();
    EXPECT_FALSE(SDL_IsTextInputActive()) << "off once a frame passes without a request";
    world_.input().beginFrame();
    EXPECT_EQ(world_.input().composition(), "") << "turning text input off ends the composition";
}

TEST_F(Pump, LosingFocusReleasesWhatIsHeld) {
    feed(key(SDL_SCANCODE_SPACE, true));
    feed(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // The finger already holds button 0, so the button now has two holders and losing focus has to
    // let go of both.
    feed(button(SDL_BUTTON_LEFT, true, 1, 1));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed(e);
    EXPECT_TRUE(world_.input().keyUp(KeyCode::Space));
    EXPECT_TRUE(world_.input().buttonUp(0));
    ASSERT_EQ(world_.input().touches().size(), 1u);
    EXPECT_EQ(world_.input().touches()[0].phase, TouchPhase::Ended);
}

TEST_F(Pump, ClosingTheWindowRequestsQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    // No frame is begun here: the request reaches the runtime as soon as the event is handled.
    pump_.handle(e);
    EXPECT_TRUE(world_.runtime().quitRequested());
}

TEST_F(Pump, ControllerSticksTriggersAndButtonsReachTheInputState) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    e.caxis.value = -32767;  // pushed away from the player: up
    feed(e);
    // SDL's stick axis grows downward and the engine's upward, so the sign flips; -32767 / 32767
    // becomes a full 1.
    EXPECT_FLOAT_EQ(world_.input().gamepadAxis(GamepadAxis::LeftY), 1.0f);
    e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    e.caxis.value = 16384;
    feed(e);
    // 16384 / 32767 is about 0.500015, hence the tolerance. A trigger keeps its sign.
    EXPECT_NEAR(world_.input().gamepadAxis(GamepadAxis::RightTrigger), 0.5f, 1e-3);
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    feed(b);
    EXPECT_TRUE(world_.input().gamepadButton(GamepadButton::South));
}

}  // namespace
}  // namespace engine
