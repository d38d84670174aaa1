// LoadLevel: the gizmo scene's options panel — toggles for global mode and contact turning, a text entry
// for the scale-drag factor, and a button that loads another scene.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/toggle.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gizmo {

class StatePatternGizmo;

// The float a text entry holds: optional surrounding spaces, an optional sign, digits with an optional
// point and exponent; nothing when the text is anything else or names no finite number.
std::optional<float> parseFloat(const std::string& text);

class LoadLevel : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> ShowGlobal;
    engine::Ref<engine::Toggle> ShowContactNeeded;
    engine::Ref<StatePatternGizmo> _gizmoScript;

    void start() override;

    void toggleGlobal();
    void toggleContact();
    void changeMultiplier(std::string value);
    void LoadNextLevel(std::string SceneToLoad);

    static void describe(engine::TypeInfo<LoadLevel>& t);
};

}  // namespace gizmo
