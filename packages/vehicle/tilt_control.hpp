// TiltControl: steering by tilting the device. Where the platform reports no tilt (the desktop) the left
// and right keys stand in for it, leaning the virtual device over smoothly and back when let go.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
template <class T>
class TypeInfo;
class RectTransform;
}  // namespace engine

namespace vehicle {

class TiltControl : public engine::Behaviour {
public:
    float tiltSpeed = 2.5f;  // of the full -1..1 range per second, as the keys lean the device
    bool keysTilt = true;
    // Optional: a marker slid sideways by up to indicatorRange canvas units to show the tilt.
    engine::Ref<engine::RectTransform> indicator;
    float indicatorRange = 120;

    // -1 leaning fully left .. 1 fully right.
    float tilt() const { return tilt_; }
    // For a platform that measures the device's tilt: the reading, -1..1, replacing the keys' lean.
    void setTilt(float tilt);

    void update() override;
    void onDisable() override { tilt_ = 0; }

    static void describe(engine::TypeInfo<TiltControl>& t);

private:
    float tilt_ = 0;
};

}  // namespace vehicle
