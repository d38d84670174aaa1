// Selectable: the base of the controls. It can be disabled (interactable), tracks hover and press by every
// pointer and the selection from the pointer events it receives, and tints its target graphic to show them.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

template <class T>
class TypeInfo;

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the graphic tinted by state; empty: the object's own graphic
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, enabled and on an active object: only then does the control react.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    void setInteractable(bool value) { interactable = value; }
    // Some pointer is over it / holds it down.
    bool isPointerInside() const { return !inside_.empty(); }
    bool isPressed() const { return !down_.empty(); }
    bool isSelected() const { return selected_; }

    void onPointerEnter(PointerEventData& data) override { inside_.add(data.pointerId); }
    void onPointerExit(PointerEventData& data) override { inside_.remove(data.pointerId); }
    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;
    void onSelect(PointerEventData&) override { selected_ = true; }
    void onDeselect(PointerEventData&) override { selected_ = false; }

    // Derived controls that override lateUpdate call this one, which applies the state tint.
    void lateUpdate() override;
    void onDisable() override;

    static void describe(TypeInfo<Selectable>& t);

protected:
    Graphic* graphicToTint() const;

private:
    PointerSet inside_, down_;
    bool selected_ = false;
};

}  // namespace engine
