// Names of the pointer events as scene files write them.
#include "engine/ui/pointer_events.hpp"

namespace engine {

const std::vector<std::pair<std::string_view, PointerEvent>>& enumNames(PointerEvent) {
    static const std::vector<std::pair<std::string_view, PointerEvent>> names = {
        {"PointerEnter", PointerEvent::PointerEnter},
        {"PointerExit", PointerEvent::PointerExit},
        {"PointerDown", PointerEvent::PointerDown},
        {"PointerUp", PointerEvent::PointerUp},
        {"PointerClick", PointerEvent::PointerClick},
        {"Select", PointerEvent::Select},
        {"Deselect", PointerEvent::Deselect},
        {"BeginDrag", PointerEvent::BeginDrag},
        {"Drag", PointerEvent::Drag},
        {"EndDrag", PointerEvent::EndDrag},
        {"Scroll", PointerEvent::Scroll},
    };
    return names;
}

}  // namespace engine
