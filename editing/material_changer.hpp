// MaterialChanger: marks an object as one whose materials can be switched. It holds the material options
// offered for the object and remembers the materials it started with; with ChangeByTag, every object that
// shares its tag gets the same setup and the very same option list.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/list.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderers.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace editing {

// One option: a material and the slot of the object's material list it replaces.
struct ComplexMaterial {
    std::shared_ptr<engine::Material> _Material;
    int MaterialIndex = 0;
};

// An object's renderer and the materials it had when the record was made (the renderer's own copies).
struct ObjectStats {
    ObjectStats() = default;
    explicit ObjectStats(engine::MeshRenderer* _obj);

    engine::List<std::shared_ptr<engine::Material>> StartMaterials;
    engine::Ref<engine::MeshRenderer> _ObjRenderer;
};

// The option list, shared by every object of a tag that got it from the same MaterialChanger.
using MaterialOptions = std::shared_ptr<engine::List<ComplexMaterial>>;

class MaterialChanger : public engine::Behaviour {
public:
    MaterialOptions _Materials = std::make_shared<engine::List<ComplexMaterial>>();
    bool ChangeByTag = false;
    std::shared_ptr<ObjectStats> Stats;

    void start() override;

    void AddOption();
    void ClearOptions();
    // The Stats of those of `otherObjects` that carry a MaterialChanger, in their order.
    static std::vector<std::shared_ptr<ObjectStats>> TaggedStats(
        const std::vector<engine::GameObject*>& otherObjects);

    static void describe(engine::TypeInfo<MaterialChanger>& t);
};

}  // namespace editing
