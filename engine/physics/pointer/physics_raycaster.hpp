// Pointer events on scene objects: while this component is enabled, the event system also looks behind the
// UI for colliders under the pointer, seen through the camera on this object (or the main camera), so a tap
// or click on a collider sends pointer down, up and click (and select and deselect) to its object.
#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/layers.hpp"

namespace engine {

template <class T>
class TypeInfo;
class Raycaster;

class PhysicsRaycaster : public Behaviour {
public:
    static constexpr int kPriority = 10;  // behind the UI, which is 0

    int eventMask = -1;  // layers whose colliders take pointer events; all by default

    PhysicsRaycaster();
    ~PhysicsRaycaster() override;

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<PhysicsRaycaster>& t);

private:
    std::unique_ptr<Raycaster> raycaster_;
};

}  // namespace engine
