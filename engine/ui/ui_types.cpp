// Registration of the UI component types; bases first, as derived types inherit their declarations.
#include "engine/ui/ui_types.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"

namespace engine {

// Hands each UI component class to the shared TypeRegistry together with the text name it is
// registered under. Nothing is returned or kept here; the registry is the only state touched. The
// calls run top to bottom, so a new type belongs below the class it derives from: placed above it,
// it would be added before there were declarations to inherit.
void registerUiTypes() {
    TypeRegistry& r = TypeRegistry::instance();
    r.add<RectTransform>("RectTransform");
    r.add<Canvas>("Canvas");
    r.add<Graphic>("Graphic");
    r.add<Image>("Image");
    r.add<Text>("Text");
    r.add<EventSystem>("EventSystem");
    r.add<EventTrigger>("EventTrigger");
    r.add<Selectable>("Selectable");
    r.add<Button>("Button");
    r.add<ToggleGroup>("ToggleGroup");
    r.add<Toggle>("Toggle");
    r.add<Slider>("Slider");
    r.add<Scrollbar>("Scrollbar");
    r.add<Dropdown>("Dropdown");
    r.add<DropdownItem>("DropdownItem");
    r.add<ScrollRect>("ScrollRect");
    r.add<InputField>("InputField");
}

}  // namespace engine
