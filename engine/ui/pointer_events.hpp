// The pointer-event vocabulary: the event kinds, the record passed with every event (one per pointer), and
// the handler interfaces a component implements to receive them. The event system sends each kind to the
// nearest object at or above the one under the pointer whose components handle that kind.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/math/math.hpp"

namespace engine {

class EventSystem;

enum class PointerEvent {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Select,
    Deselect,
    BeginDrag,
    Drag,
    EndDrag,
    Scroll,
};
const std::vector<std::pair<std::string_view, PointerEvent>>& enumNames(PointerEvent);

struct PointerHit {
    Ref<GameObject> object;
    float distance = 0;      // along the camera ray for world hits; 0 for screen-space UI
    Vector3 worldPosition;   // where a world hit landed
    Vector2 screenPosition;  // pixels, origin bottom-left
};

// Each pointer (the mouse, every finger on the screen) has its own record, reused for a whole press (down,
// drags, up, click) so handlers can compare where it began; gaze input keeps one of its own and passes it
// with every event it raises.
struct PointerEventData {
    static constexpr long long kMouse = -1;
    long long pointerId = kMouse;  // the mouse, or a finger by its Touch::fingerId
    Vector2 position;              // pixels, origin bottom-left
    Vector2 delta;                 // movement since the previous frame, pixels
    Vector2 pressPosition;         // where the current press went down
    Vector2 scrollDelta;           // wheel steps this frame (y positive away from the user)
    int button = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    Ref<GameObject> pointerEnter;  // the object the pointer is over
    // It and its ancestors, nearest first: every object that heard the pointer enter and not yet leave.
    std::vector<Ref<GameObject>> hovered;
    Ref<GameObject> pointerPress;  // the object that got the pointer down (or would click, without one)
    Ref<GameObject> pointerClick;  // the object that clicks if the pointer lifts over it or its children
    Ref<GameObject> pointerDrag;   // the object receiving drags for this press
    PointerHit pointerCurrentRaycast;
    PointerHit pointerPressRaycast;
    Ref<EventSystem> eventSystem;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& data) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void onSelect(PointerEventData& data) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void onDeselect(PointerEventData& data) = 0;
};
// A scroll view is dragged through whatever content it holds: drags go to the nearest drag handler.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onBeginDrag(PointerEventData&) {}
    virtual void onDrag(PointerEventData& data) = 0;
    virtual void onEndDrag(PointerEventData&) {}
    // Sliders follow the pointer from the first pixel; scroll views wait for a deliberate movement.
    virtual bool useDragThreshold() const { return true; }
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void onScroll(PointerEventData& data) = 0;
};

// The pointers that hover or hold a control, by id, so one pointer letting go leaves the others' hold;
// a pointer counts once however often it is added.
class PointerSet {
public:
    void add(long long pointerId);
    void remove(long long pointerId);
    void clear() { ids_.clear(); }
    bool empty() const { return ids_.empty(); }

private:
    std::vector<long long> ids_;
};

}  // namespace engine
