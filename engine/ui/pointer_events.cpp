// Names of the pointer events as scene files write them, and the pointer sets of controls.
#include "engine/ui/pointer_events.hpp"

#include <algorithm>

namespace engine {

// The strings are what scene files contain, so renaming one breaks the scenes using it; a new
// enumerator needs its own entry here.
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

// Skips an id already held, so a single remove() is enough to let go however often the pointer was
// added.
void PointerSet::add(long long pointerId) {
    if (std::find(ids_.begin(), ids_.end(), pointerId) == ids_.end()) ids_.push_back(pointerId);
}

// Removing an id that is not held changes nothing.
void PointerSet::remove(long long pointerId) {
    std::erase(ids_, pointerId);
}

}  // namespace engine
