// The starting-materials record, the option list and its spreading to the objects of the same tag.
#include "editing/material_changer.hpp"

#include "editing/copy_class.hpp"
#include "editing/material_codecs.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/type_registry.hpp"

namespace editing {

// Records the materials an object starts with and keeps the option list it offers. start() makes
// the record and, with ChangeByTag, puts a copy of the component on objects of the same tag;
// TaggedStats() later gathers those records for the options panel to apply or undo a choice.
ObjectStats::ObjectStats(engine::MeshRenderer* _obj) {
    if (!_obj) return;
    StartMaterials = _obj->materials();
    _ObjRenderer = _obj;
}

void MaterialChanger::start() {
    Stats = std::make_shared<ObjectStats>(getComponent<engine::MeshRenderer>());
    if (!ChangeByTag) return;
    // Objects that already carry a MaterialChanger, this one included, keep their own setup. A new
    // copy points to the same option list, and its own start() replaces the copied Stats with a
    // record of its own renderer.
    for (engine::GameObject* other : engine::findGameObjectsWithTag(gameObject().tag()))
        if (!other->getComponent<MaterialChanger>()) CopyClass::AddComponent(*other, *this);
}

void MaterialChanger::AddOption() {
    if (!_Materials) _Materials = std::make_shared<engine::List<ComplexMaterial>>();
    _Materials->push_back(ComplexMaterial{});
    engine::log::info("Added Material Option");
}

void MaterialChanger::ClearOptions() {
    // Empties the list in place, so every object sharing it loses its options too.
    if (_Materials) _Materials->clear();
    engine::log::info("Cleared Material Options");
}

std::vector<std::shared_ptr<ObjectStats>> MaterialChanger::TaggedStats(
    const std::vector<engine::GameObject*>& otherObjects) {
    std::vector<std::shared_ptr<ObjectStats>> stats;
    for (engine::GameObject* other : otherObjects)
        if (auto* changer = other ? other->getComponent<MaterialChanger>() : nullptr)
            stats.push_back(changer->Stats);
    return stats;
}

void MaterialChanger::describe(engine::TypeInfo<MaterialChanger>& t) {
    t.field("_Materials", &MaterialChanger::_Materials)
        .field("ChangeByTag", &MaterialChanger::ChangeByTag)
        .field("Stats", &MaterialChanger::Stats)
        .method("AddOption", &MaterialChanger::AddOption)
        .method("ClearOptions", &MaterialChanger::ClearOptions);
}

}  // namespace editing
