// Component and behaviour basics that need the scene or the runtime.
#include "engine/core/component.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

// Looks up the dynamic type of the object, so a call through a Component reference finds the
// derived type's descriptor; it is null when that type was never registered.
const TypeDescriptor* Component::descriptor() const {
    return TypeRegistry::instance().find(typeid(*this));
}

std::string_view Component::typeName() const {
    const TypeDescriptor* d = descriptor();
    return d ? std::string_view(d->name()) : std::string_view("?");
}

// The entries must stay in the order of FrameHook: Update, LateUpdate, Gui.
const FrameHooks Behaviour::kVirtualHooks{
    [](Behaviour& b) { b.update(); }, [](Behaviour& b) { b.lateUpdate(); }, [](Behaviour& b) { b.onGUI(); }};

void Behaviour::setEnabled(bool value) {
    // Setting the same value again must not make the scene refresh the behaviour.
    if (enabled_ == value) return;
    enabled_ = value;
    // Outside a scene only the flag changes; in one, the scene brings its cached live state up to
    // date.
    if (Scene* s = gameObject().scene()) s->refresh(*this);
}

void Behaviour::invoke(std::string_view method, float seconds) {
    Runtime::current().invoke(*this, method, seconds);
}

RoutineHandle Behaviour::startCoroutine(Routine routine) {
    return Runtime::current().routines().start(*this, std::move(routine));
}

void Behaviour::stopCoroutine(RoutineHandle handle) {
    Runtime::current().routines().stop(handle);
}

void Behaviour::stopAllCoroutines() {
    Runtime::current().routines().stopOwnedBy(*this);
}

}  // namespace engine
