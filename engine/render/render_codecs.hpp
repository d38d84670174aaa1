// How scene files name render assets: a mesh by built-in name, a material by asset name (shared) or inline
// (new), a texture by asset name, a render texture by its size. Null leaves the field empty.
#pragma once

#include <memory>
#include <string>

#include "engine/core/field_codec.hpp"

namespace engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;
class Texture2D;

// "Cube", "Plane", "Quad", "Cylinder" or "Sphere": the shared built-in mesh.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> : PlainCodec<std::shared_ptr<Mesh>> {
    static bool load(const nlohmann::json& j, std::shared_ptr<Mesh>& out, FieldContext& ctx);
    static std::string show(const std::shared_ptr<Mesh>& mesh);
};

// "Name": assets/materials/Name.json, the one instance every user shares; or an inline object (see
// materialFromJson in render_assets.hpp), a new material of this field's own.
template <>
struct FieldCodec<std::shared_ptr<Material>> : PlainCodec<std::shared_ptr<Material>> {
    static bool load(const nlohmann::json& j, std::shared_ptr<Material>& out, FieldContext& ctx);
    static std::string show(const std::shared_ptr<Material>& material);
};

// "Name": assets/textures/Name.png, shared.
template <>
struct FieldCodec<std::shared_ptr<Texture2D>> : PlainCodec<std::shared_ptr<Texture2D>> {
    static bool load(const nlohmann::json& j, std::shared_ptr<Texture2D>& out, FieldContext& ctx);
    static std::string show(const std::shared_ptr<Texture2D>& texture);
};

template <>
struct FieldCodec<std::shared_ptr<Texture>> : PlainCodec<std::shared_ptr<Texture>> {
    static bool load(const nlohmann::json& j, std::shared_ptr<Texture>& out, FieldContext& ctx);
    static std::string show(const std::shared_ptr<Texture>& texture);
};

// {"width": w, "height": h}: a new render texture of this field's own.
template <>
struct FieldCodec<std::shared_ptr<RenderTexture>> : PlainCodec<std::shared_ptr<RenderTexture>> {
    static bool load(const nlohmann::json& j, std::shared_ptr<RenderTexture>& out, FieldContext& ctx);
    static std::string show(const std::shared_ptr<RenderTexture>& texture);
};

}  // namespace engine
