// Scalar helpers used across the engine and the game.
#pragma once

namespace engine::math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

float clamp(float value, float lo, float hi);
float clamp01(float value);
int clamp(int value, int lo, int hi);
float lerp(float a, float b, float t);  // t clamped to 0..1
float inverseLerp(float a, float b, float value);
// Equal within a tolerance scaled to the magnitude of the operands (for float comparisons in logic).
bool approximately(float a, float b);
float moveTowards(float current, float target, float maxDelta);
// Wraps t into [0, length).
float repeat(float t, float length);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);
float sign(float value);  // 1 for value >= 0, -1 otherwise
bool isFinite(float value);

}  // namespace engine::math
