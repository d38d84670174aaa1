// The starting-materials record, the option list and its spreading to the objects of the same tag.
#include "editing/material_changer.hpp"

#include <nlohmann/json.hpp>

#include "editing/copy_class.hpp"
#include "editing/material_codecs.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/type_registry.hpp"

namespace editing {

ObjectStats::ObjectStats(engine::MeshRenderer* _obj) {
    if (!_obj) return;
    StartMaterials = _obj->materials();
    _ObjRenderer = _obj;
}

void MaterialChanger::start() {
    Stats = std::make_shared<ObjectStats>(getComponent<engine::MeshRenderer>());
    if (!ChangeByTag) return;
    for (engine::GameObject* other : engine::findGameObjectsWithTag(gameObject().tag()))
        if (!other->getComponent<MaterialChanger>()) CopyClass::AddComponent(*other, *this);
}

void MaterialChanger::AddOption() {
    if (!_Materials) _Materials = std::make_shared<engine::List<ComplexMaterial>>();
    _Materials->push_back(ComplexMaterial{});
    engine::log::info("Added Material Option");
}

void MaterialChanger::ClearOptions() {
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

namespace engine {

bool FieldCodec<editing::ComplexMaterial>::load(const nlohmann::json& j, editing::ComplexMaterial& out,
                                                FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.fail("a material option is {\"_Material\": material, \"MaterialIndex\": slot}, found " +
                 j.dump());
        return false;
    }
    editing::ComplexMaterial option;
    for (const auto& [key, value] : j.items()) {
        bool ok = true;
        if (key == "_Material") {
            ok = FieldCodec<std::shared_ptr<Material>>::load(value, option._Material, ctx);
        } else if (key == "MaterialIndex") {
            ok = FieldCodec<int>::load(value, option.MaterialIndex, ctx);
            if (ok && option.MaterialIndex < 0) {
                ctx.fail("a material option's slot must not be negative, found " + value.dump());
                ok = false;
            }
        } else {
            ctx.fail("a material option has no \"" + key + "\" (it has _Material, MaterialIndex)");
            ok = false;
        }
        if (!ok) return false;
    }
    out = std::move(option);
    return true;
}

std::string FieldCodec<editing::ComplexMaterial>::show(const editing::ComplexMaterial& option) {
    return "{" + FieldCodec<std::shared_ptr<Material>>::show(option._Material) + " in slot " +
           std::to_string(option.MaterialIndex) + "}";
}

bool FieldCodec<editing::MaterialOptions>::load(const nlohmann::json& j, editing::MaterialOptions& out,
                                                FieldContext& ctx) {
    auto options = std::make_shared<List<editing::ComplexMaterial>>();
    if (!j.is_null() && !FieldCodec<List<editing::ComplexMaterial>>::load(j, *options, ctx)) return false;
    out = std::move(options);
    return true;
}

std::string FieldCodec<editing::MaterialOptions>::show(const editing::MaterialOptions& options) {
    return options ? FieldCodec<List<editing::ComplexMaterial>>::show(*options) : "[]";
}

bool FieldCodec<std::shared_ptr<editing::ObjectStats>>::load(const nlohmann::json& j,
                                                             std::shared_ptr<editing::ObjectStats>& out,
                                                             FieldContext& ctx) {
    if (!j.is_null()) {
        ctx.fail("the starting materials are recorded when the component starts; only null can be written");
        return false;
    }
    out = nullptr;
    return true;
}

std::string FieldCodec<std::shared_ptr<editing::ObjectStats>>::show(
    const std::shared_ptr<editing::ObjectStats>& stats) {
    if (!stats) return "none";
    return std::to_string(stats->StartMaterials.size()) + " starting materials";
}

}  // namespace engine
