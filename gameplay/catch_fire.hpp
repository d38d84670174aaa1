// CatchFire: a burnable object. Tapped (or gaze-clicked), it catches fire and 5 seconds later is replaced by
// what it leaves behind. It is a gaze target as well as a touch target.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class CatchFire : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> fire;     // template of the fire effect
    engine::Ref<engine::GameObject> destroy;  // template of what replaces the object

    void onPointerClick(engine::PointerEventData& data) override;
    void Destroy();

    static void describe(engine::TypeInfo<CatchFire>& t);

private:
    bool replaced_ = false;  // a second Destroy due in the same frame leaves no second copy
};

}  // namespace gameplay
