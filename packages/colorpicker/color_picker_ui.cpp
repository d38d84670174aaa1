// Picking, the static record of the colour, and the generated gradients.
#include "packages/colorpicker/color_picker_ui.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "packages/colorpicker/color_picker_area.hpp"

namespace colorpicker {
namespace {

// Keeps one colour in two forms, RGB in `value` and hue, saturation and brightness in hsv_, and
// keeps the images in step with it. The single-channel setters and pointer picks go through
// changeTo, while setColor starts from RGB; both end in take, which stores, repaints and notifies.
// start links the images to areas that call back into pick, and update catches colours written
// straight to `value`. The last colour sits in a function-local static that all pickers share, so
// it outlives each of them.
std::optional<engine::Color>& lastValueStorage() {
    static std::optional<engine::Color> last;
    return last;
}

// NaN would pass through std::clamp unchanged, so it becomes 0 here; so do both infinities, even
// the positive one.
float clamp01(float x) {
    return std::isfinite(x) ? std::clamp(x, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

const std::vector<std::pair<std::string_view, ColorPickerPart>>& enumNames(ColorPickerPart) {
    static const std::vector<std::pair<std::string_view, ColorPickerPart>> names = {
        {"SaturationValue", ColorPickerPart::SaturationValue}, {"Hue", ColorPickerPart::Hue}};
    return names;
}

std::optional<engine::Color> ColorPickerUI::lastValue() {
    return lastValueStorage();
}

void ColorPickerUI::setColor(engine::Color c) {
    // Comes before take, because paintSquare reads the hue from hsv_.
    hsv_ = rgbToHsv(c, hsv_);
    take(c);
}

void ColorPickerUI::setHue(float h) {
    // The hue wraps instead of stopping at the ends: 1.25 becomes 0.25, -0.25 becomes 0.75, and
    // exactly 1 becomes 0.
    changeTo({std::isfinite(h) ? h - std::floor(h) : 0, hsv_.s, hsv_.v}, value.a);
}

void ColorPickerUI::setSaturation(float s) {
    changeTo({hsv_.h, clamp01(s), hsv_.v}, value.a);
}

void ColorPickerUI::setBrightness(float v) {
    changeTo({hsv_.h, hsv_.s, clamp01(v)}, value.a);
}

void ColorPickerUI::setAlpha(float a) {
    changeTo(hsv_, clamp01(a));
}

void ColorPickerUI::changeTo(Hsv hsv, float alpha) {
    // Stored as given, not derived back from the RGB result, so a drag through black or grey does
    // not lose the hue and saturation.
    hsv_ = hsv;
    take(hsvToRgb(hsv, alpha));
}

void ColorPickerUI::take(engine::Color c) {
    // Compared with taken_ and not with `value`, since on the way from update `value` already
    // holds the new colour and would never differ.
    const bool changed = !(c == taken_);
    value = taken_ = c;
    lastValueStorage() = c;
    paintSquare();
    refreshSwatch();
    // Last, so a listener finds the value, the record and the images up to date. A listener that
    // sets the same colour again does not cause another call.
    if (changed) onValueChanged.invoke();
}

bool ColorPickerUI::hueBarVertical() const {
    const engine::Image* bar = hueBar.get();
    if (!bar) return true;
    const engine::Vector2 size = bar->rectTransform().size();
    return size.y > size.x;
}

// The image of the picked part must be set, as it is used without a check. Alpha is carried over
// unchanged.
void ColorPickerUI::pick(ColorPickerPart part, engine::Vector2 screen) {
    using engine::SliderDirection;
    if (part == ColorPickerPart::SaturationValue) {
        const engine::RectTransform& rect = saturationValue->rectTransform();
        changeTo({hsv_.h, engine::pointerFraction(rect, screen, SliderDirection::LeftToRight),
                  engine::pointerFraction(rect, screen, SliderDirection::BottomToTop)},
                 value.a);
    } else {
        const engine::RectTransform& rect = hueBar->rectTransform();
        const float f = engine::pointerFraction(
            rect, screen, hueBarVertical() ? SliderDirection::BottomToTop : SliderDirection::LeftToRight);
        // The top (or right) end is red again; kept just below 1 so the hue reads as the end of the bar.
        changeTo({std::min(f, 0.9999f), hsv_.s, hsv_.v}, value.a);
    }
}

void ColorPickerUI::awake() {
    // The colour a scene file wrote is the starting point.
    hsv_ = rgbToHsv(value, hsv_);
    // Without this the first update would take the scene's colour for a change and notify
    // listeners.
    taken_ = value;
}

void ColorPickerUI::start() {
    instance = engine::Ref<ColorPickerUI>(this);
    lastValueStorage() = value;
    wire(saturationValue, ColorPickerPart::SaturationValue, "saturationValue");
    wire(hueBar, ColorPickerPart::Hue, "hueBar");
    paintHueBar();
    // No hue is -1, so the square is painted here even if a colour set before start has already
    // painted it for this hue.
    paintedHue_ = -1;
    paintSquare();
    refreshSwatch();
}

void ColorPickerUI::update() {
    // Picks up direct writes to `value`; taken_ equals it again afterwards, so each write is
    // handled once.
    if (!(value == taken_)) setColor(value);
}

void ColorPickerUI::wire(const engine::Ref<engine::Image>& image, ColorPickerPart part, const char* field) {
    engine::Image* target = image.get();
    if (!target) {
        engine::log::warning("ColorPickerUI on \"" + gameObject().path() + "\": \"" + field +
                             "\" names no Image, so that part cannot be picked with the pointer");
        return;
    }
    engine::GameObject& go = target->gameObject();
    auto* area = go.getComponent<ColorPickerArea>();
    // An area already on the object is reused, but its picker and part are overwritten whatever
    // the scene gave them.
    if (!area) area = &go.addComponent<ColorPickerArea>();
    area->picker = engine::Ref<ColorPickerUI>(this);
    area->part = part;
}

void ColorPickerUI::paintSquare() {
    engine::Image* image = saturationValue.get();
    // The gradient depends on the hue alone, so changes of saturation, brightness or alpha skip
    // the repaint.
    if (!image || hsv_.h == paintedHue_) return;
    if (!squareTexture_) squareTexture_ = std::make_shared<engine::Texture2D>(kSquareSize, kSquareSize);
    // Dividing by size - 1 makes the last texel reach exactly 1: column 31 of 32 is 31 / 31, full
    // saturation. Row 0 has value 0 and is all black.
    for (int y = 0; y < kSquareSize; ++y)
        for (int x = 0; x < kSquareSize; ++x)
            squareTexture_->setPixel(
                x, y, hsvToRgb({hsv_.h, x / float(kSquareSize - 1), y / float(kSquareSize - 1)}));
    squareTexture_->apply();
    image->sprite = squareTexture_;
    image->color = engine::Color::white();
    paintedHue_ = hsv_.h;
}

void ColorPickerUI::paintHueBar() {
    engine::Image* image = hueBar.get();
    if (!image) return;
    const bool vertical = hueBarVertical();
    hueTexture_ = std::make_shared<engine::Texture2D>(vertical ? 1 : kHueSteps, vertical ? kHueSteps : 1);
    for (int i = 0; i < kHueSteps; ++i) {
        // The last step, 63 / 63, is hue 1, which hsvToRgb wraps to 0, so both ends of the bar are
        // red.
        const engine::Color c = hsvToRgb({i / float(kHueSteps - 1), 1, 1});
        hueTexture_->setPixel(vertical ? 0 : i, vertical ? i : 0, c);
    }
    hueTexture_->apply();
    image->sprite = hueTexture_;
    image->color = engine::Color::white();
}

void ColorPickerUI::refreshSwatch() {
    if (engine::Image* image = swatch.get()) image->color = value;
}

void ColorPickerUI::describe(engine::TypeInfo<ColorPickerUI>& t) {
    t.field("value", &ColorPickerUI::value)
        .field("saturationValue", &ColorPickerUI::saturationValue)
        .field("hueBar", &ColorPickerUI::hueBar)
        .field("swatch", &ColorPickerUI::swatch)
        .field("onValueChanged", &ColorPickerUI::onValueChanged)
        .method("setHue", &ColorPickerUI::setHue)
        .method("setSaturation", &ColorPickerUI::setSaturation)
        .method("setBrightness", &ColorPickerUI::setBrightness)
        .method("setAlpha", &ColorPickerUI::setAlpha);
}

}  // namespace colorpicker
