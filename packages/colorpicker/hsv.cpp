// The hexcone model: hue in six sectors between the primaries and secondaries.
#include "packages/colorpicker/hsv.hpp"

#include <algorithm>
#include <cmath>

namespace colorpicker {
namespace {
// Below this difference of channels a colour counts as grey (about a tenth of one 8-bit step).
constexpr float kGrey = 1e-4f;

float clamp01(float x) {
    return std::isfinite(x) ? std::clamp(x, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

engine::Color hsvToRgb(Hsv hsv, float alpha) {
    float h = std::isfinite(hsv.h) ? hsv.h - std::floor(hsv.h) : 0;
    const float s = clamp01(hsv.s), v = clamp01(hsv.v);
    const float sector = h * 6;
    const int i = static_cast<int>(sector) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

Hsv rgbToHsv(engine::Color c, Hsv previous) {
    const float r = clamp01(c.r), g = clamp01(c.g), b = clamp01(c.b);
    const float max = std::max({r, g, b}), min = std::min({r, g, b});
    const float range = max - min;
    Hsv out = previous;
    out.v = max;
    if (max <= kGrey) return out;  // black: hue and saturation are whatever they were
    out.s = range / max;
    if (range <= kGrey) {
        out.s = 0;
        return out;  // grey: the hue stays
    }
    float h;
    if (max == r)
        h = (g - b) / range;
    else if (max == g)
        h = 2 + (b - r) / range;
    else
        h = 4 + (r - g) / range;
    h /= 6;
    out.h = h < 0 ? h + 1 : h;
    return out;
}

}  // namespace colorpicker
