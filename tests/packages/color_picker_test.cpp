// The colour picker: the pointer picks saturation and value on the square and hue on the bar; hue and
// saturation survive greys and black; the colour stays readable after the picker's scene is gone.
#include <gtest/gtest.h>

#include "packages/colorpicker/color_picker_ui.hpp"
#include "packages/colorpicker/colorpicker_types.hpp"
#include "packages/colorpicker/hsv.hpp"
#include "tests/ui/ui_fixture.hpp"

namespace colorpicker {
namespace {

using engine::Color;
using engine::GameObject;

// Checks the colour picker through simulated pointer input, through its setters and through scene
// text. The fixture lays out a square, a hue bar and a swatch at known pixels, so each press can
// be worked out as a fraction of the part it hits. Hue, saturation and brightness run from 0 to 1
// and are kept beside the RGB value, because greys and black cannot give them back. The static
// instance and last value are shared state, read both while a picker lives and after its scene has
// been replaced. This tolerance absorbs rounding in the conversions.
constexpr float kTolerance = 1e-3f;

void expectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, kTolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, kTolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, kTolerance) << what;
    // Alpha is compared too, so expected colours written with three components rely on the default
    // alpha of Color.
    EXPECT_NEAR(actual.a, expected.a, kTolerance) << what;
}

class ColorPickerTest : public engine::testing::UiFixture {
protected:
    ColorPickerTest() { registerColorPickerTypes(); }

    // A 200 x 200 square at (100, 100), a 20 x 200 hue bar beside it and a swatch, all in screen pixels.
    ColorPickerUI& makePicker() {
        GameObject& canvas = makeCanvas();
        GameObject& square = makeImage("Square", canvas, {100, 100, 200, 200});
        GameObject& bar = makeImage("Hue", canvas, {320, 100, 20, 200});
        GameObject& swatch = makeImage("Swatch", canvas, {360, 100, 40, 40});
        // The picker sits on an object of its own, outside the canvas, and reaches its parts only
        // through the three fields set below.
        auto& picker = world.create("Picker").addComponent<ColorPickerUI>();
        picker.saturationValue = square.getComponent<engine::Image>();
        picker.hueBar = bar.getComponent<engine::Image>();
        picker.swatch = swatch.getComponent<engine::Image>();
        // One frame runs with the parts already linked, before any test presses or reads the
        // picker.
        world.frames(1);
        return picker;
    }
};

TEST_F(ColorPickerTest, ConvertsBetweenRgbAndHsv) {
    struct Case {
        Color rgb;
        Hsv hsv;
    };
    // In the third case red and blue tie for the maximum 0.5 and green is the minimum 0.25.
    // Saturation is 0.25 / 0.5 = 0.5, and the hue of -1/6 wraps round to 5/6. White has no hue of
    // its own and is expected to give 0.
    for (const Case& c : {Case{{1, 0, 0}, {0, 1, 1}}, Case{{0, 1, 1}, {0.5f, 1, 1}},
                          Case{{0.5f, 0.25f, 0.5f}, {5 / 6.0f, 0.5f, 0.5f}}, Case{{1, 1, 1}, {0, 0, 1}}}) {
        Hsv hsv = rgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, kTolerance);
        EXPECT_NEAR(hsv.s, c.hsv.s, kTolerance);
        EXPECT_NEAR(hsv.v, c.hsv.v, kTolerance);
        expectColor(hsvToRgb(c.hsv), c.rgb, "back to rgb");
    }
}

TEST_F(ColorPickerTest, DraggingOverTheSquareAndTheBarPicksTheColour) {
    ColorPickerUI& picker = makePicker();
    EXPECT_EQ(ColorPickerUI::instance.get(), &picker);
    int changes = 0;
    picker.onValueChanged.addListener(picker, [&](const engine::MethodArg&) { ++changes; });
    picker.setHue(0.5f);  // cyan

    // The point is 50 pixels into the 200 pixel square on both axes, and 50 / 200 = 0.25.
    // Brightness grows with screen y.
    press(150, 150);
    EXPECT_NEAR(picker.saturation(), 0.25f, kTolerance);
    EXPECT_NEAR(picker.brightness(), 0.25f, kTolerance);
    moveTo(250, 250);
    world.frames(1);
    EXPECT_NEAR(picker.saturation(), 0.75f, kTolerance) << "a drag follows from the first pixel";
    EXPECT_NEAR(picker.brightness(), 0.75f, kTolerance);
    // Unclamped, this point would give (600 - 100) / 200 = 2.5 and (50 - 100) / 200 = -0.25. The
    // drag still belongs to the square although the pointer has left it, and both results are held
    // to 0..1.
    moveTo(600, 50);
    world.frames(1);
    EXPECT_FLOAT_EQ(picker.saturation(), 1) << "past the square's edge";
    EXPECT_FLOAT_EQ(picker.brightness(), 0);
    // The previous step went through black, so full cyan here also shows that the hue was not lost
    // on the way.
    moveTo(300, 300);
    world.frames(1);
    release(300, 300);
    expectColor(picker.value, {0, 1, 1}, "full saturation and value of cyan");
    expectColor(picker.swatch->color, picker.value, "the swatch shows it");
    EXPECT_NEAR(picker.hue(), 0.5f, kTolerance) << "the square leaves the hue alone";

    // The offset 66.7 / 200 is a hue of 1/3, which is green. Saturation and brightness are still 1
    // from the drag, so the colour is pure.
    press(330, 100 + 200.0f / 3);  // a third of the way up the bar
    release(330, 100 + 200.0f / 3);
    expectColor(picker.value, {0, 1, 0}, "green");
    // The fallback to black turns a missing last value into a failed comparison instead of a read
    // from an empty optional.
    expectColor(ColorPickerUI::lastValue().value_or(Color::black()), picker.value, "the static copy follows");
    // The press on the square, the three moves and the press on the bar each change the colour,
    // which makes five. It is a lower bound, so further notifications, such as one for setHue, are
    // allowed.
    EXPECT_GE(changes, 5);
}

TEST_F(ColorPickerTest, TheGradientsAreGeneratedForTheCurrentHue) {
    ColorPickerUI& picker = makePicker();
    picker.setColor({0, 0, 1});
    const auto& square = picker.saturationValue->sprite;
    ASSERT_NE(square, nullptr);
    // This is the last pixel index. Row 0 is the bottom of the sprite, so (n, n) is the corner
    // with full saturation and full value.
    const int n = ColorPickerUI::kSquareSize - 1;
    expectColor(square->getPixel(n, n), {0, 0, 1}, "top right: the pure hue");
    expectColor(square->getPixel(0, n), {1, 1, 1}, "top left: white");
    expectColor(square->getPixel(n / 2, 0), {0, 0, 0}, "bottom: black");
    const auto& bar = picker.hueBar->sprite;
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->height(), ColorPickerUI::kHueSteps) << "a tall bar runs its hue upwards";
    expectColor(bar->getPixel(0, 0), {1, 0, 0}, "red at the bottom");
    // The hue at a row is the row divided by the last row, 63. Row 32 therefore gives about 0.508,
    // just past true cyan at 0.5, and the expected colour is computed from that fraction.
    expectColor(bar->getPixel(0, ColorPickerUI::kHueSteps / 2), hsvToRgb({32 / 63.0f, 1, 1}),
                "cyan half way");
}

TEST_F(ColorPickerTest, HueAndSaturationSurviveGreysAndBlack) {
    ColorPickerUI& picker = makePicker();
    const Color orange = hsvToRgb({0.08f, 0.8f, 0.9f});
    picker.setColor(orange);

    // A grey has equal channels and so carries no hue. The picker must keep its own copy, or
    // raising the saturation again could not restore the orange.
    picker.setSaturation(0);
    EXPECT_NEAR(picker.value.r, picker.value.b, kTolerance) << "a grey";
    EXPECT_NEAR(picker.hue(), 0.08f, kTolerance);
    picker.setSaturation(0.8f);
    expectColor(picker.value, orange, "the hue came back with the saturation");

    // Black loses saturation as well as hue, so both have to be remembered here.
    picker.setBrightness(0);
    expectColor(picker.value, {0, 0, 0}, "black");
    EXPECT_NEAR(picker.hue(), 0.08f, kTolerance);
    EXPECT_NEAR(picker.saturation(), 0.8f, kTolerance);
    picker.setBrightness(0.9f);
    expectColor(picker.value, orange, "both came back with the value");

    // A grey given as RGB does set the saturation to 0, since that is known from the colour. Only
    // the hue, which is undefined for a grey, keeps its old value.
    picker.setColor({0.3f, 0.3f, 0.3f});
    EXPECT_NEAR(picker.hue(), 0.08f, kTolerance) << "a grey from code keeps the hue";
    EXPECT_FLOAT_EQ(picker.saturation(), 0);
    picker.setColor({0, 0, 0});
    // A write to the field passes through no setter, so a frame is run before the hue is read
    // again.
    picker.value = Color::black();  // written directly, as game code may
    world.frames(1);
    EXPECT_NEAR(picker.hue(), 0.08f, kTolerance) << "so does black written into the field";
    // With hue 0.08 and the other two at 1, green comes to 0.08 * 6 = 0.48 and red to 1. A hue
    // that had fallen back to 0 would give pure red and fail the check on green.
    picker.setSaturation(1);
    picker.setBrightness(1);
    EXPECT_NEAR(picker.value.r, 1, kTolerance);
    EXPECT_GT(picker.value.g, 0.4f) << "still orange";
}

TEST_F(ColorPickerTest, TheColourStaysReadableAfterItsSceneIsGone) {
    // Zero anchors, pivot and position put the 100 pixel square at the screen's origin, so a pixel
    // coordinate reads directly as a percentage. The picker names only the square; the hue bar and
    // swatch are left out on purpose.
    ASSERT_TRUE(
        world.loadSceneText(R"({"objects": [{"name": "EventSystem", "components": [{"type": "EventSystem"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "Square", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
        {"type": "Image"}]}]},
      {"name": "Picker", "components": [{"type": "ColorPickerUI", "value": "#ff0000",
        "saturationValue": "Canvas/Square"}]}]})",
                            "Garage"));
    world.frames(1);
    auto* picker = world.scene().find("Picker")->getComponent<ColorPickerUI>();
    EXPECT_EQ(ColorPickerUI::instance.get(), picker);
    EXPECT_FLOAT_EQ(picker->hue(), 0) << "the scene's colour is the starting point";
    // With hue 0, saturation 0.5 and value 0.75, red is 0.75 and the other channels are 0.75 * (1
    // - 0.5) = 0.375. Picking has to work even without the bar and swatch.
    press(50, 75);  // half saturation, three quarters value
    release(50, 75);
    // The colour is copied now because the picker pointer must not be used once the next scene has
    // loaded.
    const Color chosen = picker->value;
    expectColor(chosen, {0.75f, 0.375f, 0.375f}, "picked in the garage");
    EXPECT_TRUE(world.logged("\"hueBar\" names no Image")) << "a part the scene left out is reported";

    ASSERT_TRUE(world.loadSceneText(R"({"objects": [{"name": "Track"}]})", "Race"));
    world.frames(1);
    EXPECT_EQ(ColorPickerUI::instance.get(), nullptr) << "the picker went with its scene";
    // The comparison is exact, because the last value should be the chosen colour itself and not
    // one converted again.
    EXPECT_EQ(ColorPickerUI::lastValue(), std::optional<Color>(chosen));
}

}  // namespace
}  // namespace colorpicker
