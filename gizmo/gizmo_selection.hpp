// GizmoSelection: picks the object to edit with a left click on a collider of the selectable layers and
// hands it to the controller on the same object; a click on empty space clears the selection.
#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/layer_mask_codec.hpp"
#include "engine/core/layers.hpp"
#include "engine/math/math.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gizmo {

class StatePatternGizmo;

class GizmoSelection : public engine::Behaviour {
public:
    // The object carrying the nearest collider the ray meets on the layers in the mask, or nullptr.
    using Picker = std::function<engine::GameObject*(const engine::Ray&, engine::LayerMask)>;

    engine::LayerMask DynamicLayer = 0;

private:
    engine::Ref<StatePatternGizmo> _gizmo;

public:
    engine::Ref<engine::GameObject> SelectedTarget;

    void start() override;
    void lateUpdate() override;

    // The ray cast every selection uses: the physics ray cast when the build has physics, otherwise one
    // that hits nothing. Tests and tools install their own; an empty one restores the default.
    static void setPicker(Picker picker);
    static const Picker& picker();

    static void describe(engine::TypeInfo<GizmoSelection>& t);

private:
    void Dynamically();
};

}  // namespace gizmo
