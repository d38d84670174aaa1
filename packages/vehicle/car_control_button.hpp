// CarControlButton: an on-screen pedal or steering button, held for as long as some pointer holds it down,
// each finger on its own: two fingers on two buttons hold both, and one of two fingers on the same button
// lifting leaves it held. The pointer hits it through a graphic on its object or on a child (an Image).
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

    // Held by a pointer or by setHeld, and live (a hidden button lets go).
    bool held() const { return (heldByCall_ || !pointers_.empty()) && isActiveAndEnabled(); }
    // Holds or lets go as one more pointer would (gaze input, scene bindings, scripted tests).
    void setHeld(bool held) { heldByCall_ = held; }
    // Adds this button's push to `input` while it is held.
    void contribute(CarInput& input) const;

    void onPointerDown(engine::PointerEventData& data) override;
    void onPointerUp(engine::PointerEventData& data) override;
    // A button hidden mid-press never hears the pointers lift.
    void onDisable() override {
        pointers_.clear();
        heldByCall_ = false;
    }

    static void describe(engine::TypeInfo<CarControlButton>& t);

private:
    engine::PointerSet pointers_;
    bool heldByCall_ = false;
};

}  // namespace vehicle
