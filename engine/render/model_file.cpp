// Reading model files into templates, cached by path for the rest of the run as prefabs are.
#include "engine/render/model_file.hpp"

#include <map>
#include <memory>

#include "engine/assets/asset_paths.hpp"
#include "engine/core/instantiate.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/detail/gltf_reader.hpp"
#include "engine/render/detail/tiny_gltf.hpp"

namespace engine {
namespace {

// Pictures stay encoded: the reader decodes them once into textures.
bool keepEncoded(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    // The document gets its own copy of the compressed bytes, and as_is marks them as not decoded.
    // Returning false here would make the whole parse fail.
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
}

// The parser's first line of complaint; it can run to several.
std::string firstLine(const std::string& text) {
    // Without a newline, find gives npos and substr takes the whole text.
    std::string line = text.substr(0, text.find('\n'));
    return line.empty() ? "not a glTF 2.0 file" : line;
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The scene owns the template objects that loadModel hands out. Held by pointer, it keeps its
// address when the struct moves into the cache.
struct LoadedModel {
    std::unique_ptr<Scene> scene;
    ModelMeshes meshes;
};

// The result points into a std::map whose entries are never erased, and later insertions don't
// move them, so it stays valid while other models load.
const LoadedModel* load(std::string_view name, std::string& error) {
    // Templates stay loaded for the whole run: copies share their meshes and materials.
    static std::map<std::string, LoadedModel, std::less<>> cache;
    const bool binary = endsWith(name, ".glb");
    // The test comes before the name is joined to a path. Case matters in the extension: "Car.GLB"
    // is refused.
    if (!Assets::isPlainName(name) || !(binary || endsWith(name, ".gltf"))) {
        error = "\"" + std::string(name) + "\" is not a model name (a .glb or .gltf file in assets/models)";
        return nullptr;
    }
    const std::filesystem::path path = modelPath(name);
    // The key is the full path, so the same name under a different Assets::root() is a separate
    // entry.
    if (auto it = cache.find(path.string()); it != cache.end()) return &it->second;

    std::string readError;
    auto bytes = readTextFile(path, readError);
    if (!bytes) {
        error = path.string() + ": cannot read: " + readError;
        return nullptr;
    }
    tinygltf::TinyGLTF parser;
    parser.SetImageLoader(keepEncoded, nullptr);
    tinygltf::Model document;
    std::string parseError, warning;
    // The parser looks here for buffers that a .gltf names by relative path.
    const std::string folder = path.parent_path().string();
    const bool parsed =
        binary ? parser.LoadBinaryFromMemory(&document, &parseError, &warning,
                                             reinterpret_cast<const unsigned char*>(bytes->data()),
                                             static_cast<unsigned>(bytes->size()), folder)
               : parser.LoadASCIIFromString(&document, &parseError, &warning, bytes->data(),
                                            static_cast<unsigned>(bytes->size()), folder);
    if (!parsed) {
        error = path.string() + ": " + firstLine(parseError);
        return nullptr;
    }
    // The model is built outside the cache and enters it only once buildModel succeeds. A failure
    // destroys the half-built scene, and the next call reads the file again.
    LoadedModel model{std::make_unique<Scene>(std::string(name), -1), {}};
    std::string buildError;
    if (!buildModel(document, path.parent_path(), std::string(name), *model.scene, model.meshes,
                    buildError)) {
        error = path.string() + ": " + buildError;
        return nullptr;
    }
    return &cache.emplace(path.string(), std::move(model)).first->second;
}

}  // namespace

std::filesystem::path modelPath(std::string_view name) {
    return Assets::root() / "models" / std::string(name);
}

GameObject* loadModel(std::string_view name, std::string& error) {
    const LoadedModel* model = load(name, error);
    // front() needs at least one root, so buildModel must leave one in the scene whenever it
    // returns true.
    return model ? model->scene->roots().front() : nullptr;
}

// `into` must already belong to a scene, as its scene pointer is dereferenced unchecked. On
// failure nothing is added to it.
bool instantiateModel(const std::string& name, GameObject& into, std::string& error) {
    GameObject* root = loadModel(name, error);
    if (!root) return false;
    Scene& scene = *into.scene();
    // Only the children are copied, not the template root: a file with two root nodes gives `into`
    // two new children. With worldPositionStays false the local pose is kept, so a node at (1, 0,
    // 0) under an unrotated, unscaled `into` at (5, 0, 0) lands at (6, 0, 0).
    for (Transform* node : root->transform().children()) {
        GameObject& copy = instantiate(node->gameObject(), scene,
                                       {.parent = &into.transform(), .worldPositionStays = false});
        // Scenes name the nodes by their names in the file.
        copy.setName(node->gameObject().name());
    }
    return true;
}

std::shared_ptr<Mesh> loadModelMesh(std::string_view name, std::string_view mesh, std::string& error) {
    const LoadedModel* model = load(name, error);
    if (!model) return nullptr;
    if (auto it = model->meshes.find(mesh); it != model->meshes.end()) return it->second;
    std::string names;
    // Joins the names for the message, as in "Body, Wheel"; the separator is skipped before the
    // first one.
    for (const auto& entry : model->meshes) names += (names.empty() ? "" : ", ") + entry.first;
    error = modelPath(name).string() + ": holds no mesh named \"" + log::excerpt(mesh) +
            "\" (its meshes: " + log::excerpt(names) + ")";
    return nullptr;
}

}  // namespace engine
