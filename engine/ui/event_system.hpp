// EventSystem: the one current dispatcher of pointer events. Each frame (driven by the UI system, after
// input is sampled and before behaviours update) it follows every pointer — the mouse, and each finger on
// the screen with its own press, hover and drag — finds what is under it through the raycasters, sends
// each event kind to the nearest object at or above the hit that handles it, and keeps the selected
// object. Enter and exit reach every object between the hit and the ancestor the pointer stays inside; a
// click goes to the press's click handler when the pointer lifts over it or its children. Code raises any
// event on any object's own components with execute (gaze input does).
#pragma once

#include <map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

template <class T>
class TypeInfo;
class InputState;
struct Touch;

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

    // The mouse pointer's record: where it is, what it is over, what it pressed.
    PointerEventData& pointerData() { return mouse_; }
    bool isPointerOverGameObject() const { return static_cast<bool>(mouse_.pointerCurrentRaycast.object); }
    // What each press that began this frame went down on (the object hit; none where it hit nothing).
    const std::vector<Ref<GameObject>>& pressedThisFrame() const { return pressed_; }

    // One frame of pointer input: the mouse (button 0) unless a finger stands in for it, then every
    // finger; called by the UI system.
    void process();

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<EventSystem>& t);

private:
    void followMouse(const InputState& input);
    void followFingers(const std::vector<Touch>& touches);
    // Moves the pointer to `position` and sends exit and enter where what it is over changed.
    void point(PointerEventData& d, Vector2 position);
    void hover(PointerEventData& d, GameObject* over);
    void press(PointerEventData& d);
    void moveWhilePressed(PointerEventData& d);
    void release(PointerEventData& d);
    // The pointer is gone (a finger lifted, the mouse gave way to touch): its press ends without a click
    // and it leaves what it was over.
    void leave(PointerEventData& d);

    Ref<GameObject> selected_;
    PointerEventData mouse_;
    std::map<long long, PointerEventData> fingers_;  // by finger id
    std::vector<Ref<GameObject>> pressed_;
    bool changingSelection_ = false;
};

}  // namespace engine
