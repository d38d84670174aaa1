// Objextivetext: a card whose button copies the card's objective and mode name (the labels of its first
// two children) into two shared labels.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class Objextivetext : public engine::Behaviour {
public:
    engine::Ref<engine::Text> objectivetext;
    engine::Ref<engine::Text> modeText;

    void ObjectiveText();

    static void describe(engine::TypeInfo<Objextivetext>& t);
};

}  // namespace gameplay
