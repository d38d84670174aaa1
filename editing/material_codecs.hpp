// How scene files write material options: {"_Material": material, "MaterialIndex": slot}, in an array that
// becomes one new shared list. The starting-materials record is made at run time and only shown.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editing/material_changer.hpp"
#include "engine/core/field_codec.hpp"

namespace engine {

template <>
struct FieldCodec<editing::ComplexMaterial> : PlainCodec<editing::ComplexMaterial> {
    static bool load(const nlohmann::json& j, editing::ComplexMaterial& out, FieldContext& ctx);
    static std::string show(const editing::ComplexMaterial& option);
};

template <>
struct FieldCodec<editing::MaterialOptions> : PlainCodec<editing::MaterialOptions> {
    static bool load(const nlohmann::json& j, editing::MaterialOptions& out, FieldContext& ctx);
    static std::string show(const editing::MaterialOptions& options);
};

template <>
struct FieldCodec<std::shared_ptr<editing::ObjectStats>> : PlainCodec<std::shared_ptr<editing::ObjectStats>> {
    static bool load(const nlohmann::json& j, std::shared_ptr<editing::ObjectStats>& out, FieldContext& ctx);
    static std::string show(const std::shared_ptr<editing::ObjectStats>& stats);
};

}  // namespace engine
