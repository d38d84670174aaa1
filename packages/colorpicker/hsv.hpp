// Hue, saturation and value (all 0..1) and their conversion to and from RGB. A grey has no hue and black no
// saturation, so the conversion from RGB takes the previous values to keep in those cases.
#pragma once

#include "engine/math/color.hpp"

namespace colorpicker {

struct Hsv {
    float h = 0;  // 0..1 around the colour wheel, red at 0
    float s = 0;
    float v = 1;
};

engine::Color hsvToRgb(Hsv hsv, float alpha = 1);
// The hue of `previous` survives a colour without one (saturation 0 or value 0), and its saturation
// survives black.
Hsv rgbToHsv(engine::Color c, Hsv previous = {});

}  // namespace colorpicker
