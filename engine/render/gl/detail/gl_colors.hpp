// Colours authored in sRGB (scene files, materials) handed to the lit and sky programs in linear.
#pragma once

#include <epoxy/gl.h>

#include <cmath>

#include "engine/math/color.hpp"

namespace engine {

inline float srgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

inline Color linearColor(Color c) {
    return {srgbToLinear(c.r), srgbToLinear(c.g), srgbToLinear(c.b), c.a};
}

inline void setLinearColor(GLint location, Color c) {
    const Color l = linearColor(c);
    glUniform3f(location, l.r, l.g, l.b);
}

}  // namespace engine
