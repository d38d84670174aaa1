// Color interpolation and the conversion to and from 8-bit channels.
#include "engine/math/color.hpp"

#include "engine/math/functions.hpp"

namespace engine {

Color Color::lerp(Color a, Color b, float t) {
    t = math::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::fromBytes(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

unsigned char Color::byte(int channel) const {
    float v = channel == 0 ? r : channel == 1 ? g : channel == 2 ? b : channel == 3 ? a : 0.0f;
    // Written so NaN lands on 0 rather than in an out-of-range cast.
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<unsigned char>(v * 255.0f + 0.5f);
}

}  // namespace engine
