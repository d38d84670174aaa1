// Color: four floats red, green, blue, alpha in 0..1.
#pragma once

#include <glm/vec4.hpp>

namespace engine {

// Carries a colour by value as unrestricted floats and hands it to glm as a vec4 in r, g, b, a
// order. The constructors and both products store whatever they are given or compute, so a result
// can leave 0..1; byte() is where channels get clamped. Alpha defaults to 1, which makes a default
// Color equal to black() and not to clear().
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    glm::vec4 glm() const { return {r, g, b, a}; }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    static Color lerp(Color a, Color b, float t);  // t clamped to 0..1
    // 0..255 per channel, rounded; used by textures and PNG output.
    static Color fromBytes(unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255);
    unsigned char byte(int channel) const;  // channel 0..3 = r,g,b,a, clamped and rounded

    // Alpha is scaled too: white() * 0.5f gives 0.5 in all four channels, so dimming also lowers
    // opacity.
    friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr Color operator*(Color c, Color d) {
        return {c.r * d.r, c.g * d.g, c.b * d.b, c.a * d.a};
    }
    friend constexpr bool operator==(Color a, Color b) = default;
};

}  // namespace engine
