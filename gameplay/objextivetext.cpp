// Copying the card's two child labels.
#include "gameplay/objextivetext.hpp"

#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"

namespace gameplay {
namespace {

// A card child without a label is a scene-building error like any missing reference.
const engine::Text& labelOf(engine::Transform& card, int index) {
    engine::Text* label = card.getChild(index).gameObject().getComponent<engine::Text>();
    return *engine::Ref<engine::Text>(label);
}

}  // namespace

void Objextivetext::ObjectiveText() {
    objectivetext->text = labelOf(transform(), 0).text;
    modeText->text = labelOf(transform(), 1).text;
}

void Objextivetext::describe(engine::TypeInfo<Objextivetext>& t) {
    t.field("objectivetext", &Objextivetext::objectivetext)
        .field("modeText", &Objextivetext::modeText)
        .method("ObjectiveText", &Objextivetext::ObjectiveText);
}

}  // namespace gameplay
