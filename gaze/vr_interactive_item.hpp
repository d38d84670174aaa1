// VRInteractiveItem: marks a scene object as a target of the gaze. It makes sure the object has a box
// collider for the gaze ray, fits that collider to a UI element's rectangle, and makes the entries of an
// opened dropdown list gaze targets too. The gaze events go to the object's other components.
#pragma once

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace GazeInput {

class VRInteractiveItem : public engine::Behaviour {
public:
    // Fit the box collider to the UI rectangle at start.
    bool autoScale = true;

    void start() override;
    void lateUpdate() override;

    static void describe(engine::TypeInfo<VRInteractiveItem>& t);

private:
    void fitCollider();
    void coverDropdownList();
};

}  // namespace GazeInput
