// ColorPickerUI: a hue, saturation and value picker drawn with the UI toolkit: a square (saturation across,
// value up) and a hue bar, both Images with generated gradients, and a swatch showing the colour. The
// pointer (mouse or touch) picks by pressing and dragging over the square or the bar.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_binding.hpp"
#include "packages/colorpicker/hsv.hpp"

namespace colorpicker {

enum class ColorPickerPart { SaturationValue, Hue };
const std::vector<std::pair<std::string_view, ColorPickerPart>>& enumNames(ColorPickerPart);

class ColorPickerUI : public engine::Behaviour {
public:
    static constexpr int kSquareSize = 32;  // texels of the square's gradient each way
    static constexpr int kHueSteps = 64;    // texels along the hue bar

    // The current colour. Code may write it directly; the picker takes it up in its next update.
    engine::Color value = engine::Color::white();
    engine::Ref<engine::Image> saturationValue;
    // Vertical (hue 0 at the bottom) when its rect is taller than wide, else horizontal (0 at the left).
    engine::Ref<engine::Image> hueBar;
    engine::Ref<engine::Image> swatch;
    // Fired after every change of the colour; a colour is no event argument, so listeners read `value`.
    engine::UiAction onValueChanged;

    // The picker that started most recently; none once its scene is gone.
    static inline engine::Ref<ColorPickerUI> instance;
    // The colour most recently chosen or set on any picker, still there after its scene is gone; none
    // before any picker has started in this run.
    static std::optional<engine::Color> lastValue();

    // Takes `c` exactly, deriving hue, saturation and value from it; a grey keeps the current hue and black
    // the current hue and saturation.
    void setColor(engine::Color c);
    void setHue(float h);
    void setSaturation(float s);
    void setBrightness(float v);  // the "value" of HSV, named apart from the colour field
    void setAlpha(float a);
    float hue() const { return hsv_.h; }
    float saturation() const { return hsv_.s; }
    float brightness() const { return hsv_.v; }

    // Picks from a pointer position (pixels, origin bottom-left) over one of the two parts.
    void pick(ColorPickerPart part, engine::Vector2 screen);

    void awake() override;
    void start() override;
    void update() override;

    static void describe(engine::TypeInfo<ColorPickerUI>& t);

private:
    void changeTo(Hsv hsv, float alpha);
    // Takes `c` (already matching hsv_) as the value, repaints, and tells listeners when it differs.
    void take(engine::Color c);
    void wire(const engine::Ref<engine::Image>& image, ColorPickerPart part, const char* field);
    void paintSquare();
    void paintHueBar();
    void refreshSwatch();
    bool hueBarVertical() const;

    Hsv hsv_;
    engine::Color taken_ = engine::Color::white();  // `value` as the picker last wrote or took it
    float paintedHue_ = -1;
    std::shared_ptr<engine::Texture2D> squareTexture_;
    std::shared_ptr<engine::Texture2D> hueTexture_;
};

}  // namespace colorpicker
