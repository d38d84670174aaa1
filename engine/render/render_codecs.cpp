// Reading render-asset fields from scene files.
#include "engine/render/render_codecs.hpp"

#include <nlohmann/json.hpp>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/model_file.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

// Textures from loadTexture carry their asset name. One without a name, such as a render texture
// made from its size, shows as its dimensions, for example "256x128".
std::string showTexture(const Texture* texture) {
    if (!texture) return "none";
    if (!texture->name().empty()) return texture->name();
    return std::to_string(texture->width()) + "x" + std::to_string(texture->height());
}

}  // namespace

bool FieldCodec<std::shared_ptr<Mesh>>::load(const nlohmann::json& j, std::shared_ptr<Mesh>& out,
                                             FieldContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    // A value that is not a string becomes an empty name. That holds no '#', so it goes on to the
    // built-in lookup, and the message there quotes the original JSON.
    const std::string name = j.is_string() ? j.get<std::string>() : std::string();
    // "Car.glb#Body": one mesh of a model file; built-in names hold no '#'.
    if (const auto hash = name.find('#'); hash != std::string::npos) {
        std::string error;
        // Splits at the first '#': for "Car.glb#Body" hash is 7, giving "Car.glb" and "Body". Any
        // further '#' stays in the mesh name. The views point into `name`, which outlives the
        // call.
        out = loadModelMesh(std::string_view(name).substr(0, hash), std::string_view(name).substr(hash + 1),
                            error);
        if (!out) ctx.fail(error);
        return out != nullptr;
    }
    if (std::shared_ptr<Mesh> mesh = Mesh::builtin(name)) {
        out = mesh;
        return true;
    }
    ctx.fail("no built-in mesh named " + quoteJson(j) +
             " (Cube, Plane, Quad, Cylinder, Sphere, or a model's mesh as \"Car.glb#Body\")");
    return false;
}

std::string FieldCodec<std::shared_ptr<Mesh>>::show(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return "none";
    return mesh->name.empty() ? "mesh" : mesh->name;
}

// The JSON type decides ownership: a string gives the cached material, so changing it affects
// every field that names it, while an object gives a separate one. `out` is assigned only on
// success or null, so a failed load leaves the field's earlier value.
bool FieldCodec<std::shared_ptr<Material>>::load(const nlohmann::json& j, std::shared_ptr<Material>& out,
                                                 FieldContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (j.is_string()) {
        std::string error;
        auto material = loadMaterial(j.get<std::string>(), error);
        if (!material) {
            ctx.fail(error);
            return false;
        }
        out = material;
        return true;
    }
    if (j.is_object()) {
        auto material = materialFromJson(j, ctx);
        // No message is added here because materialFromJson has already been given ctx. The string
        // branch must pass on its own, since loadMaterial only fills in a string.
        if (!material) return false;
        out = material;
        return true;
    }
    ctx.fail("expected a material name or an inline material {\"shader\": ...}, found " + j.dump());
    return false;
}

std::string FieldCodec<std::shared_ptr<Material>>::show(const std::shared_ptr<Material>& material) {
    if (!material) return "none";
    if (!material->name().empty()) return material->name();
    // loadMaterial names what it loads and materialFromJson does not, so an empty name marks an
    // inline material. The shader is tested because it may be null.
    return "inline " + (material->shader() ? material->shader()->name() : std::string("material"));
}

bool FieldCodec<std::shared_ptr<Texture2D>>::load(const nlohmann::json& j, std::shared_ptr<Texture2D>& out,
                                                  FieldContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        ctx.fail("expected a texture name, found " + j.dump());
        return false;
    }
    std::string error;
    auto texture = loadTexture(j.get<std::string>(), error);
    if (!texture) {
        ctx.fail(error);
        return false;
    }
    out = texture;
    return true;
}

std::string FieldCodec<std::shared_ptr<Texture2D>>::show(const std::shared_ptr<Texture2D>& texture) {
    return showTexture(texture.get());
}

bool FieldCodec<std::shared_ptr<Texture>>::load(const nlohmann::json& j, std::shared_ptr<Texture>& out,
                                                FieldContext& ctx) {
    std::shared_ptr<Texture2D> texture;
    // Goes through the Texture2D codec, so a scene file can put only an image asset or null in a
    // field of the base type. The local is needed because a shared_ptr<Texture>& cannot bind to a
    // shared_ptr<Texture2D>.
    if (!FieldCodec<std::shared_ptr<Texture2D>>::load(j, texture, ctx)) return false;
    out = texture;
    return true;
}

std::string FieldCodec<std::shared_ptr<Texture>>::show(const std::shared_ptr<Texture>& texture) {
    return showTexture(texture.get());
}

bool FieldCodec<std::shared_ptr<RenderTexture>>::load(const nlohmann::json& j,
                                                      std::shared_ptr<RenderTexture>& out,
                                                      FieldContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    // contains must come first, since reading a missing key of a const object is not allowed. The
    // number is read as long long so that a huge value is not narrowed before the range test:
    // 4294967552 as a 32-bit int would become 256 and pass. A value such as 256.0 is refused
    // because it is not an integer.
    auto positive = [&](const char* key) {
        return j.contains(key) && j[key].is_number_integer() && j[key].get<long long>() > 0 &&
               j[key].get<long long>() <= 16384;
    };
    // Exactly two members, together with both keys being present, means there is no room for a
    // stray or misspelled key.
    bool onlySize = j.is_object() && j.size() == 2;
    if (!onlySize || !positive("width") || !positive("height")) {
        ctx.fail("expected a render texture {\"width\": w, \"height\": h} (whole numbers 1..16384), found " +
                 j.dump());
        return false;
    }
    // Both values are within 1..16384 by now, so they fit an int.
    out = std::make_shared<RenderTexture>(j["width"].get<int>(), j["height"].get<int>());
    return true;
}

std::string FieldCodec<std::shared_ptr<RenderTexture>>::show(const std::shared_ptr<RenderTexture>& texture) {
    return showTexture(texture.get());
}

}  // namespace engine
