// Scalar helpers: clamping, interpolation and angle wrapping shared by the whole engine.
#include "engine/math/functions.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine::math {

// Written out rather than std::clamp so a reversed range never trips its precondition.
float clamp(float value, float lo, float hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}

float clamp01(float value) {
    return clamp(value, 0.0f, 1.0f);
}

int clamp(int value, int lo, int hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

// Clamped, so it is the inverse of the clamped lerp; an empty range gives 0 instead of NaN.
float inverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return clamp01((value - a) / (b - a));
}

// The absolute floor keeps comparisons against zero meaningful.
bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8);
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float repeat(float t, float length) {
    if (!(length > 0)) return 0.0f;
    // fmod is exact; only the shift of a negative remainder can round up onto `length` itself.
    float r = std::fmod(t, length);
    if (r < 0) r += length;
    return r >= length ? 0.0f : r;
}

float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

bool isFinite(float value) {
    return std::isfinite(value);
}

}  // namespace engine::math
