// CarControlButton: an on-screen pedal or steering button, held for as long as the pointer holds it down.
// It needs a graphic on its object for the pointer to hit (an Image); labels over it should not be hit.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/pointer_events.hpp"
#include "packages/vehicle/car_input.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace vehicle {

enum class CarAction { Throttle, Reverse, SteerLeft, SteerRight, Brake, HandBrake };
const std::vector<std::pair<std::string_view, CarAction>>& enumNames(CarAction);

class CarControlButton : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    CarAction action = CarAction::Throttle;

    // Held by the pointer, and live (a hidden button lets go).
    bool held() const { return held_ && isActiveAndEnabled(); }
    // Holds or lets go as a press would (gaze input, scripted tests).
    void setHeld(bool held) { held_ = held; }
    // Adds this button's push to `input` while it is held.
    void contribute(CarInput& input) const;

    void onPointerDown(engine::PointerEventData& data) override;
    void onPointerUp(engine::PointerEventData& data) override;
    // A button hidden mid-press never hears the pointer lift.
    void onDisable() override { held_ = false; }

    static void describe(engine::TypeInfo<CarControlButton>& t);

private:
    bool held_ = false;
};

}  // namespace vehicle
