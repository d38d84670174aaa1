// Reading material options from scene files; the starting-materials record only shows what it holds.
#include "editing/material_codecs.hpp"

#include <nlohmann/json.hpp>

namespace engine {

// Turns scene-file JSON into material options and prints options and starting-materials records as
// text. Each load writes to `out` only once the whole value is accepted, so a failed load leaves
// the field as it was.
bool FieldCodec<editing::ComplexMaterial>::load(const nlohmann::json& j, editing::ComplexMaterial& out,
                                                FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.fail("a material option is {\"_Material\": material, \"MaterialIndex\": slot}, found " +
                 quoteJson(j));
        return false;
    }
    // Keys left out keep their defaults: {"MaterialIndex": 2} gives slot 2 with no material, and
    // {} gives slot 0 with none.
    editing::ComplexMaterial option;
    for (const auto& [key, value] : j.items()) {
        bool ok = true;
        if (key == "_Material") {
            ok = FieldCodec<std::shared_ptr<Material>>::load(value, option._Material, ctx);
        } else if (key == "MaterialIndex") {
            ok = FieldCodec<int>::load(value, option.MaterialIndex, ctx);
            // MaterialOptionsPanel::ApplyOption compares the slot only with the length of the
            // renderer's list, so a negative one has to be refused here.
            if (ok && option.MaterialIndex < 0) {
                ctx.fail("a material option's slot must not be negative, found " + quoteJson(value));
                ok = false;
            }
        } else {
            // An unknown key fails the load, so a misspelling such as "materialIndex" is reported
            // instead of quietly leaving slot 0.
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
    // Each load makes a new list, so two components read from a file don't share one; sharing
    // comes from MaterialChanger::start(). A JSON null gives an empty list, not a null pointer.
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
    // Null clears the record, which MaterialChanger::start() then fills from the renderer.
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
