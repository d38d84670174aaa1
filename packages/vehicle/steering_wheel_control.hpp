// SteeringWheelControl: an on-screen steering wheel (an Image) turned by dragging the pointer round its
// centre; it springs back to straight ahead when let go. The pointer that grabbed it turns it until it
// lifts; other fingers meanwhile do nothing to it. The UI draws no rotation, so a knob on the rim shows the
// angle.
#pragma once

#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {
template <class T>
class TypeInfo;
class RectTransform;
}  // namespace engine

namespace vehicle {

class SteeringWheelControl : public engine::Behaviour,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IDragHandler {
public:
    float maxWheelAngle = 180;  // degrees of wheel turn for full lock either way
    float returnSpeed = 400;    // degrees per second back to centre once let go
    // Optional: a child marker placed on the rim at the wheel's angle, knobRadius units from the centre.
    engine::Ref<engine::RectTransform> knob;
    float knobRadius = 60;

    // Degrees the wheel is turned, positive clockwise (to the right).
    float wheelAngle() const { return angle_; }
    // -1 full left .. 1 full right.
    float steer() const;
    bool grabbed() const { return grabber_.has_value(); }

    void onPointerDown(engine::PointerEventData& data) override;
    void onPointerUp(engine::PointerEventData& data) override;
    void onDrag(engine::PointerEventData& data) override;
    // The wheel turns from the first pixel, as a slider does.
    bool useDragThreshold() const override { return false; }
    void update() override;
    void onDisable() override;

    static void describe(engine::TypeInfo<SteeringWheelControl>& t);

private:
    // The pointer's direction from the wheel's centre, degrees anticlockwise from the right.
    bool pointerAngle(engine::Vector2 position, float& degrees);

    float angle_ = 0;
    float lastPointer_ = 0;
    std::optional<long long> grabber_;  // the pointer holding the wheel
    bool hasPointer_ = false;  // lastPointer_ is known (a press at the very centre leaves it unknown)
    bool reported_ = false;
};

}  // namespace vehicle
