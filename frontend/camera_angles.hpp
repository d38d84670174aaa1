// CameraAngles: the vehicle preview's two scrollbars. One scales the stage (zoom), the other sets its turn
// about the vertical axis; the component's own object starts turned 15 degrees to the left.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/scrollbar.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace frontend {

class CameraAngles : public engine::Behaviour {
public:
    engine::Ref<engine::Scrollbar> ScrollX;  // zoom, 0..1
    engine::Ref<engine::Scrollbar> ScrollY;  // turn, 0..1
    engine::Ref<engine::Transform> center;   // the stage

    void start() override;

    void ChangeX();
    void ChangeY();

    static void describe(engine::TypeInfo<CameraAngles>& t);

private:
    engine::Vector3 startRot;
};

}  // namespace frontend
