// EventSystem: the one current dispatcher of pointer events. Each frame (driven by the UI system, after
// input is sampled and before behaviours update) it finds what is under the pointer through the
// raycasters, sends enter/exit, down, up and click to the components of the hit object itself, and keeps
// the selected object. Code raises any event on any object with execute (gaze input does).
#pragma once

#include <optional>

#include "engine/core/component.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

template <class T>
class TypeInfo;

class EventSystem : public Behaviour {
public:
    // Pixels the pointer must travel before a press becomes a drag (for handlers that wait for one).
    float pixelDragThreshold = 5;

    // The first enabled instance; nullptr when there is none.
    static EventSystem* current();

    // Calls the matching handler of every enabled component on `target` itself (no parent is asked);
    // a failure in one handler is logged and the others still run. True when some component handled it.
    static bool execute(GameObject& target, PointerEvent kind, PointerEventData& data);
    // The nearest object at or above `from` with a handler for `kind`, or nullptr.
    static GameObject* findHandler(GameObject& from, PointerEvent kind);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the previous object and selects `object` (nullptr: none), with select/deselect events.
    void setSelectedGameObject(GameObject* object);
    void setSelectedGameObject(GameObject* object, PointerEventData& data);

    // The pointer's record: where it is, what it is over, what it pressed.
    PointerEventData& pointerData() { return pointer_; }
    bool isPointerOverGameObject() const { return static_cast<bool>(pointer_.pointerCurrentRaycast.object); }

    // One frame of mouse input (button 0); called by the UI system.
    void process();

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<EventSystem>& t);

private:
    void press(GameObject* over);
    void moveWhilePressed();
    void release(GameObject* over);

    Ref<GameObject> selected_;
    PointerEventData pointer_;
    bool changingSelection_ = false;
};

}  // namespace engine
