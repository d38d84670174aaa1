// The warning for a destroyed template, and copying one in place.
#include "gameplay/scene_templates.hpp"

#include <string>

#include "engine/core/instantiate.hpp"
#include "engine/core/log.hpp"

namespace gameplay {

engine::GameObject* liveTemplate(const engine::Ref<engine::GameObject>& field, const engine::Component& owner,
                                 std::string_view name) {
    // An id of zero means the scene never filled the field; dereferencing it raises the engine's
    // empty-reference error instead of returning nullptr.
    if (!field.id()) return &*field;
    // From here the field was filled, so a null result can only mean the object has since been
    // destroyed.
    engine::GameObject* object = field.get();
    if (!object)
        engine::log::warning(std::string(owner.typeName()) + " on \"" + owner.gameObject().path() + "\": \"" +
                             std::string(name) + "\" names an object that was destroyed; it is left out");
    return object;
}

void copyAt(const engine::Ref<engine::GameObject>& original, const engine::Transform& pose,
            const engine::Component& owner, std::string_view name) {
    // The warning is already logged inside liveTemplate, so a null needs no handling here.
    if (engine::GameObject* object = liveTemplate(original, owner, name))
        engine::instantiate(*object, pose.position(), pose.rotation());
}

}  // namespace gameplay
