// From glTF to engine objects. glTF is right-handed with +y up and a model's front towards +z; the engine
// is left-handed with the same up and front, so x is mirrored on the way in, which also turns glTF's
// counter-clockwise front faces into the engine's clockwise ones without reordering indices. glTF's
// texture rows run from the top and its colour factors are linear; engine textures run from the bottom
// and material colours are sRGB.
#include "engine/render/detail/gltf_reader.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/assets/asset_paths.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/detail/tiny_gltf.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderers.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

// Deeper than any model needs; it also stops a node that lists itself among its descendants.
constexpr int kMaxDepth = 64;

// Clamps first, so factors above 1 become plain 1. The curve is straight near black and a power
// above it: 0.5 linear comes out as about 0.735.
float linearToSrgb(double c) {
    const float v = static_cast<float>(std::clamp(c, 0.0, 1.0));
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}

// An unnamed node is called after its index, such as "Node 3". Slashes become underscores, so
// "a/b" turns into "a_b"; equal names are not told apart.
std::string nodeName(const tinygltf::Node& node, std::size_t index) {
    std::string name = node.name.empty() ? "Node " + std::to_string(index) : node.name;
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

// Textures and materials are shared by every model that names the same picture file with the same
// factors, so a town built from many models draws with few distinct materials.
std::map<std::string, std::weak_ptr<Texture2D>>& sharedTextures() {
    // Weak pointers let a picture go once no one uses it. Its expired entry stays in the map until
    // the same key is loaded again and overwrites it.
    static std::map<std::string, std::weak_ptr<Texture2D>> textures;
    return textures;
}
std::map<std::string, std::weak_ptr<Material>>& sharedMaterials() {
    // Holds weak pointers for the same reason: the cache alone never keeps a material alive.
    static std::map<std::string, std::weak_ptr<Material>> materials;
    return materials;
}

// Reads one document, once. Textures, materials and meshes are read in that order, because each
// step looks up the results of the one before by glTF index; nodes come last. The first step that
// fails leaves its message in the error string, and the callers above just return.
class Reader {
public:
    Reader(const tinygltf::Model& doc, std::filesystem::path folder, Scene& scene, std::string& error)
        : doc_(doc), folder_(std::move(folder)), scene_(scene), error_(error) {}

    GameObject* build(const std::string& rootName, ModelMeshes& meshes) {
        // Only required extensions stop the load; ones a document merely uses are ignored.
        if (!doc_.extensionsRequired.empty())
            return failed("needs the extension " + doc_.extensionsRequired.front() +
                          ", which is not supported");
        if (!readTextures() || !readMaterials() || !readMeshes()) return nullptr;
        // Every mesh of the document is handed out here, even one that no node places.
        for (const std::vector<Primitive>& primitives : meshes_)
            for (const Primitive& primitive : primitives)
                meshes.emplace(primitive.mesh->name, primitive.mesh);
        std::vector<int> roots;
        if (!doc_.scenes.empty()) {
            // A negative default scene means that none was chosen, so the first one is shown.
            const int index = doc_.defaultScene >= 0 ? doc_.defaultScene : 0;
            if (index >= static_cast<int>(doc_.scenes.size()))
                return failed("the default scene " + std::to_string(index) + " does not exist");
            roots = doc_.scenes[static_cast<std::size_t>(index)].nodes;
        } else {
            // With no scene listed, the roots are the nodes that no other node names as a child:
            // if node 0 lists 1 and 2, only 0 is a root. Child indices out of range are skipped
            // here and refused by readNode when it reaches them.
            std::vector<bool> child(doc_.nodes.size());
            for (const tinygltf::Node& node : doc_.nodes)
                for (int c : node.children)
                    if (c >= 0 && c < static_cast<int>(child.size()))
                        child[static_cast<std::size_t>(c)] = true;
            for (std::size_t i = 0; i < child.size(); ++i)
                if (!child[i]) roots.push_back(static_cast<int>(i));
        }
        // Also reached when every node is some other node's child, as in a closed loop.
        if (roots.empty()) return failed("holds no nodes to show");
        // Made only after all resources are read and roots are known, so a failure up to here adds
        // nothing to the scene.
        GameObject& root = scene_.createObject(rootName);
        for (int node : roots)
            if (!readNode(node, root.transform(), 0)) return nullptr;
        return &root;
    }

private:
    // The twins failed and fail differ only in what they return, so that a caller can report and
    // return in one statement.
    GameObject* failed(const std::string& message) {
        error_ = message;
        return nullptr;
    }
    bool fail(const std::string& message) {
        error_ = message;
        return false;
    }

    // Adds exactly one entry per glTF texture, in order, so that materials can use glTF indices
    // directly. Samplers are not read; readImage gives every picture the same settings.
    bool readTextures() {
        for (std::size_t i = 0; i < doc_.textures.size(); ++i) {
            const tinygltf::Texture& t = doc_.textures[i];
            const std::string what = "texture " + std::to_string(i);
            if (t.source < 0 || t.source >= static_cast<int>(doc_.images.size()))
                return fail(what + " names image " + std::to_string(t.source) + ", which does not exist");
            auto texture = readImage(static_cast<std::size_t>(t.source));
            if (!texture) return false;
            textures_.push_back(texture);
        }
        return true;
    }

    // Returns null with the error set. A picture comes either from bytes held in the document or
    // from a file in the model's folder.
    std::shared_ptr<Texture2D> readImage(std::size_t index) {
        const tinygltf::Image& image = doc_.images[index];
        const std::string what = "image " + std::to_string(index);
        std::vector<std::uint8_t> bytes;
        std::string key;
        // These bytes are still an encoded picture, since they go through loadImage like a file's.
        // The key stays empty, so embedded pictures are not shared between models.
        if (!image.image.empty()) {
            bytes.assign(image.image.begin(), image.image.end());
        } else {
            // The name is checked before it is joined to the folder. An image with neither bytes
            // nor a uri ends here too.
            if (image.uri.empty() || !Assets::isPlainName(image.uri)) {
                fail(what + ": \"" + image.uri + "\" is not a picture file beside the model");
                return nullptr;
            }
            key = (folder_ / image.uri).string();
            // A miss leaves an empty entry behind, whose lock gives null, and reading goes on. A
            // hit returns a texture already set up, under the name its first user gave it.
            if (auto shared = sharedTextures()[key].lock()) return shared;
            std::string readError;
            auto text = readTextFile(folder_ / image.uri, readError);
            if (!text) {
                fail(what + ": cannot read " + image.uri + ": " + readError);
                return nullptr;
            }
            bytes.assign(text->begin(), text->end());
        }
        auto texture = Texture2D::loadImage(bytes);
        if (!texture) {
            fail(what + (image.uri.empty() ? "" : " (" + image.uri + ")") + " is not a PNG or JPEG picture");
            return nullptr;
        }
        texture->setName(image.name.empty() ? image.uri : image.name);
        texture->setMipmaps(true);
        texture->setWrapMode(TextureWrapMode::Repeat);
        // Stored only after decoding succeeded, so a broken file is tried afresh next time.
        if (!key.empty()) sharedTextures()[key] = texture;
        return texture;
    }

    // Takes the base colour, its texture and the emissive factor; metalness, roughness and other
    // maps have no effect.
    bool readMaterials() {
        for (std::size_t i = 0; i < doc_.materials.size(); ++i) {
            const tinygltf::Material& m = doc_.materials[i];
            const auto& base = m.pbrMetallicRoughness;
            std::shared_ptr<Texture2D> texture;
            if (base.baseColorTexture.index >= 0) {
                if (base.baseColorTexture.index >= static_cast<int>(textures_.size()))
                    return fail("material " + std::to_string(i) + " names texture " +
                                std::to_string(base.baseColorTexture.index) + ", which does not exist");
                // Meshes keep only TEXCOORD_0, so a texture that reads another set could not be
                // placed rightly.
                if (base.baseColorTexture.texCoord != 0)
                    return fail("material " + std::to_string(i) +
                                " reads a second set of texture coordinates");
                texture = textures_[static_cast<std::size_t>(base.baseColorTexture.index)];
            }
            const auto& f = base.baseColorFactor;
            const auto& e = m.emissiveFactor;
            // The sizes are checked before the factors are indexed below.
            if (f.size() != 4 || e.size() != 3)
                return fail("material " + std::to_string(i) + " has malformed factors");
            // Alpha is a coverage and not a colour, so it is clamped but not put through the sRGB
            // curve.
            const Color color{linearToSrgb(f[0]), linearToSrgb(f[1]), linearToSrgb(f[2]),
                              static_cast<float>(std::clamp(f[3], 0.0, 1.0))};
            const Color emission{linearToSrgb(e[0]), linearToSrgb(e[1]), linearToSrgb(e[2]), 1};
            materials_.push_back(sharedMaterial(m.name, texture, color, emission));
        }
        return true;
    }

    // Finds or makes a material by name, texture address and factors. Comparing addresses works
    // across models because readImage returns the same object for the same file key.
    static std::shared_ptr<Material> sharedMaterial(const std::string& name,
                                                    const std::shared_ptr<Texture2D>& texture, Color color,
                                                    Color emission) {
        char factors[160];
        // Factors are rounded to four decimals, so 0.73541 and 0.73544 share a material. Values
        // from 0 to 1 take six characters each, which keeps the text well inside the buffer.
        std::snprintf(factors, sizeof factors, "%p %.4f %.4f %.4f %.4f %.4f %.4f %.4f",
                      static_cast<void*>(texture.get()), color.r, color.g, color.b, color.a, emission.r,
                      emission.g, emission.b);
        const std::string key = name + "|" + factors;
        if (auto shared = sharedMaterials()[key].lock()) return shared;
        auto material = std::make_shared<Material>(Shader::find("Standard"));
        material->setName(name);
        material->setColor(color);
        // A black emission is not set, leaving the property as the shader has it.
        if (emission.r > 0 || emission.g > 0 || emission.b > 0)
            material->setColor("_EmissionColor", emission);
        material->setMainTexture(texture);
        sharedMaterials()[key] = material;
        return material;
    }

    // The accessor's elements as floats, `width` per element; false after a message when it is not there,
    // is not `width` floats wide, or reaches past its buffer.
    bool readFloats(int index, int width, std::vector<float>& out, const std::string& what) {
        const tinygltf::Accessor* a = accessor(index, what);
        if (!a) return false;
        // Normalised integer attributes are refused as well, since the bytes are copied as floats
        // without conversion.
        if (a->componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
            tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a->type)) != width)
            return fail(what + " must be " + std::to_string(width) + " floats per element");
        const std::uint8_t* data = nullptr;
        std::size_t stride = 0;
        if (!locate(*a, static_cast<std::size_t>(width) * 4, data, stride, what)) return false;
        // Resizing replaces the old contents, so readPrimitive can use one vector for each
        // attribute in turn.
        out.resize(a->count * static_cast<std::size_t>(width));
        // Copying element by element packs interleaved data: with three floats and a stride of 32,
        // it takes 12 bytes and skips 20. It also puts no demand on the alignment of the source.
        for (std::size_t i = 0; i < a->count; ++i)
            std::memcpy(out.data() + i * static_cast<std::size_t>(width), data + i * stride,
                        static_cast<std::size_t>(width) * 4);
        return true;
    }

    // Widens every index to 32 bits. Whether an index names an existing vertex is checked later,
    // in readPrimitive.
    bool readIndices(int index, std::vector<std::uint32_t>& out, const std::string& what) {
        const tinygltf::Accessor* a = accessor(index, what);
        if (!a) return false;
        if (a->type != TINYGLTF_TYPE_SCALAR) return fail(what + " must be whole numbers");
        std::size_t size = 0;
        switch (a->componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                size = 1;
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                size = 2;
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                size = 4;
                break;
            default:
                return fail(what + " must be unsigned bytes, shorts or ints");
        }
        const std::uint8_t* data = nullptr;
        std::size_t stride = 0;
        if (!locate(*a, size, data, stride, what)) return false;
        out.resize(a->count);
        for (std::size_t i = 0; i < a->count; ++i) {
            const std::uint8_t* p = data + i * stride;
            std::uint32_t v = 0;
            if (size == 1) v = *p;
            // glTF stores the low byte first: 0x34, 0x12 gives 0x1234.
            if (size == 2) v = static_cast<std::uint32_t>(p[0] | p[1] << 8);
            if (size == 4) std::memcpy(&v, p, 4);
            out[i] = v;
        }
        return true;
    }

    // Null means that the error is already set, so callers only return.
    const tinygltf::Accessor* accessor(int index, const std::string& what) {
        if (index < 0 || index >= static_cast<int>(doc_.accessors.size())) {
            fail(what + " names accessor " + std::to_string(index) + ", which does not exist");
            return nullptr;
        }
        const tinygltf::Accessor& a = doc_.accessors[static_cast<std::size_t>(index)];
        // Sparse accessors keep replacement values elsewhere, and locate looks only at the buffer
        // view.
        if (a.sparse.isSparse) {
            fail(what + " is a sparse accessor, which is not supported");
            return nullptr;
        }
        return &a;
    }

    // On success, data points into the document's own buffer and stride is the step between
    // elements; nothing is copied. elementSize is in bytes.
    bool locate(const tinygltf::Accessor& a, std::size_t elementSize, const std::uint8_t*& data,
                std::size_t& stride, const std::string& what) {
        if (a.bufferView < 0 || a.bufferView >= static_cast<int>(doc_.bufferViews.size()))
            return fail(what + " has no buffer view");
        const tinygltf::BufferView& view = doc_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(doc_.buffers.size()))
            return fail(what + ": its buffer view names buffer " + std::to_string(view.buffer) +
                        ", which does not exist");
        const std::vector<unsigned char>& buffer = doc_.buffers[static_cast<std::size_t>(view.buffer)].data;
        // A stride of zero means that the elements are tightly packed.
        stride = view.byteStride ? view.byteStride : elementSize;
        // The last element needs only its own size, not a whole stride: 3 elements of 12 bytes at
        // stride 32 span 32 * 2 + 12 = 76. A count of zero is handled apart because count - 1
        // would wrap around.
        const std::size_t span = a.count == 0 ? 0 : stride * (a.count - 1) + elementSize;
        // The view must fit in the buffer, and the elements in the view.
        if (stride < elementSize || view.byteOffset + view.byteLength > buffer.size() ||
            a.byteOffset + span > view.byteLength)
            return fail(what + " reaches past the end of its buffer");
        data = buffer.data() + view.byteOffset + a.byteOffset;
        return true;
    }

    // Keeps one list per glTF mesh, even an empty one, so that a node's mesh index fits meshes_.
    bool readMeshes() {
        for (std::size_t m = 0; m < doc_.meshes.size(); ++m) {
            std::vector<Primitive> primitives;
            const tinygltf::Mesh& source = doc_.meshes[m];
            for (std::size_t p = 0; p < source.primitives.size(); ++p) {
                auto primitive = readPrimitive(source, m, p);
                if (!primitive) return false;
                primitives.push_back(std::move(*primitive));
            }
            meshes_.push_back(std::move(primitives));
        }
        return true;
    }

    // Each glTF primitive becomes an engine mesh of its own with a single material.
    struct Primitive {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
    };

    // Builds the mesh in engine axes and checks it whole before handing it over; an empty result
    // means the error is set.
    std::optional<Primitive> readPrimitive(const tinygltf::Mesh& source, std::size_t m, std::size_t p) {
        const tinygltf::Primitive& primitive = source.primitives[p];
        const std::string what = "mesh " + std::to_string(m) + " primitive " + std::to_string(p);
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES) {
            fail(what + " draws mode " + std::to_string(primitive.mode) +
                 "; only triangles (4) are supported");
            return std::nullopt;
        }
        // Gives -1 for a missing attribute, which lets the optional ones be skipped.
        auto attribute = [&](const char* name) {
            auto it = primitive.attributes.find(name);
            return it == primitive.attributes.end() ? -1 : it->second;
        };
        auto mesh = std::make_shared<Mesh>();
        mesh->name = source.name.empty() ? "Mesh " + std::to_string(m) : source.name;
        // The first primitive keeps the plain name and later ones are numbered: "Body", "Body 1",
        // "Body 2".
        if (p > 0) mesh->name += " " + std::to_string(p);
        std::vector<float> values;
        if (attribute("POSITION") < 0) {
            fail(what + " has no POSITION");
            return std::nullopt;
        }
        if (!readFloats(attribute("POSITION"), 3, values, what + " POSITION")) return std::nullopt;
        const std::size_t count = values.size() / 3;
        for (std::size_t i = 0; i < count; ++i)
            mesh->vertices.push_back({-values[i * 3], values[i * 3 + 1], values[i * 3 + 2]});
        if (attribute("NORMAL") >= 0) {
            if (!readFloats(attribute("NORMAL"), 3, values, what + " NORMAL")) return std::nullopt;
            if (values.size() / 3 != count)
                return failedPrimitive(what + " has a different count of NORMAL and POSITION");
            // Normals are mirrored like the positions, or lighting would come from the wrong side
            // in x.
            for (std::size_t i = 0; i < count; ++i)
                mesh->normals.push_back({-values[i * 3], values[i * 3 + 1], values[i * 3 + 2]});
        }
        if (attribute("TEXCOORD_0") >= 0) {
            if (!readFloats(attribute("TEXCOORD_0"), 2, values, what + " TEXCOORD_0")) return std::nullopt;
            if (values.size() / 2 != count)
                return failedPrimitive(what + " has a different count of TEXCOORD_0 and POSITION");
            // Picture rows are counted from the other end here, so v = 0.25 becomes 0.75.
            for (std::size_t i = 0; i < count; ++i)
                mesh->uv.push_back({values[i * 2], 1 - values[i * 2 + 1]});
        }
        if (primitive.indices >= 0) {
            if (!readIndices(primitive.indices, mesh->triangles, what + " indices")) return std::nullopt;
        } else {
            // Without indices the vertices are used in order, three to a triangle.
            for (std::size_t i = 0; i < count; ++i) mesh->triangles.push_back(static_cast<std::uint32_t>(i));
        }
        if (mesh->triangles.size() % 3 != 0) return failedPrimitive(what + " has a partial triangle");
        // Checked before normals are computed, as that has to look up vertices through the
        // indices.
        for (std::uint32_t index : mesh->triangles)
            if (index >= count)
                return failedPrimitive(what + " indexes vertex " + std::to_string(index) + " of " +
                                       std::to_string(count));
        if (mesh->normals.empty()) mesh->recalculateNormals();
        mesh->markChanged();

        Primitive result{mesh, nullptr};
        // A primitive without a material has -1, which passes this test and gets the default
        // below.
        if (primitive.material >= static_cast<int>(materials_.size()))
            return failedPrimitive(what + " names material " + std::to_string(primitive.material) +
                                   ", which does not exist");
        // The default also goes through sharedMaterial, so all primitives without a material share
        // one while it is in use.
        result.material = primitive.material >= 0
                              ? materials_[static_cast<std::size_t>(primitive.material)]
                              : sharedMaterial("Default", nullptr, Color::white(), Color::black());
        return result;
    }

    std::optional<Primitive> failedPrimitive(const std::string& message) {
        fail(message);
        return std::nullopt;
    }

    // Makes the object for a node, then its children beneath it, depth first. Scene roots start at
    // depth 0.
    bool readNode(int index, Transform& parent, int depth) {
        if (index < 0 || index >= static_cast<int>(doc_.nodes.size()))
            return fail("a node list names node " + std::to_string(index) + ", which does not exist");
        // The insert fails for a node already placed, so each node gets one parent at most and a
        // loop ends at its first repeat.
        if (depth > kMaxDepth || !placed_.insert(index).second)
            return fail("node " + std::to_string(index) + " appears twice in the hierarchy");
        const tinygltf::Node& node = doc_.nodes[static_cast<std::size_t>(index)];
        GameObject& object = scene_.createObject(nodeName(node, static_cast<std::size_t>(index)), &parent);
        if (!place(node, object.transform(), index)) return false;
        if (node.mesh >= static_cast<int>(meshes_.size()))
            return fail("node " + std::to_string(index) + " names mesh " + std::to_string(node.mesh) +
                        ", which does not exist");
        if (node.mesh >= 0) {
            const std::vector<Primitive>& primitives = meshes_[static_cast<std::size_t>(node.mesh)];
            for (std::size_t p = 0; p < primitives.size(); ++p) {
                // The first primitive sits on the node's own object and each further one on a
                // child, so every mesh has its own filter and renderer.
                GameObject& holder = p == 0 ? object
                                            : scene_.createObject(object.name() + " " + std::to_string(p),
                                                                  &object.transform());
                holder.addComponent<MeshFilter>().mesh = primitives[p].mesh;
                holder.addComponent<MeshRenderer>().setSharedMaterial(primitives[p].material);
            }
        }
        // Child nodes hang from the node's object, beside any objects made for extra primitives.
        for (int child : node.children)
            if (!readNode(child, object.transform(), depth + 1)) return false;
        return true;
    }

    // Sets the local transform from a matrix or from separate parts; parts left out keep the
    // identity. A quarter turn about y, (0, 0.707, 0, 0.707) as x, y, z, w, becomes (0, -0.707, 0,
    // 0.707) once mirrored.
    bool place(const tinygltf::Node& node, Transform& transform, int index) {
        glm::vec3 position(0), scale(1);
        glm::quat rotation(1, 0, 0, 0);
        if (node.matrix.size() == 16) {
            // glTF and glm both store matrices by column, so no transpose is needed.
            glm::mat4 m = glm::make_mat4(node.matrix.data());
            glm::vec3 skew;
            glm::vec4 perspective;
            // Skew and perspective are split off and dropped, because the engine's transform is
            // given only position, rotation and scale.
            if (!glm::decompose(m, scale, rotation, position, skew, perspective))
                return fail("node " + std::to_string(index) + " has a matrix that is not a transform");
        } else {
            if (node.translation.size() == 3)
                position = {node.translation[0], node.translation[1], node.translation[2]};
            // glTF lists x, y, z, w, while this glm constructor takes w first.
            if (node.rotation.size() == 4)
                rotation =
                    glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                              static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
            if (node.scale.size() == 3) scale = {node.scale[0], node.scale[1], node.scale[2]};
        }
        // Mirroring x: positions negate x, rotations negate their y and z parts.
        transform.setLocalPositionAndRotation(
            Vector3(-position.x, position.y, position.z),
            Quaternion(rotation.x, -rotation.y, -rotation.z, rotation.w).normalized());
        // Scale runs along the axes, so mirroring x leaves it unchanged.
        transform.setLocalScale(Vector3(scale.x, scale.y, scale.z));
        return true;
    }

    // The document, scene and error string belong to the caller and must outlive the reader.
    const tinygltf::Model& doc_;
    std::filesystem::path folder_;
    Scene& scene_;
    std::string& error_;
    // This and the next two vectors are indexed by glTF number, so no entry may be skipped or
    // reordered.
    std::vector<std::shared_ptr<Texture2D>> textures_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<std::vector<Primitive>> meshes_;
    // Indices of the nodes already given an object in this build.
    std::set<int> placed_;
};

}  // namespace

// The reader lives only for this call; meshes and materials live on through the scene's components
// and the meshes handed out. Returns the new root object, or null with the reason in error, which
// is left untouched on success.
GameObject* buildModel(const tinygltf::Model& document, const std::filesystem::path& folder,
                       const std::string& rootName, Scene& into, ModelMeshes& meshes, std::string& error) {
    return Reader(document, folder, into, error).build(rootName, meshes);
}

}  // namespace engine
