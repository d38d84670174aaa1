// Two passes over the document: create every object and component, then set the fields, so references
// may point anywhere in the file.
#include "engine/assets/scene_file.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_paths.hpp"
#include "engine/core/instantiate.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {
namespace {

using nlohmann::json;

// Deep enough for any real hierarchy; a deeper file is hostile or broken and would exhaust the stack.
constexpr int kMaxChildDepth = 256;
// Each level of children is two levels of JSON (the object and its array), plus room for field values.
constexpr int kMaxJsonDepth = 2 * kMaxChildDepth + 64;

// Holds the hook that setModelInstancer() stores. It is null until then, and readModel() refuses a
// "model" key while it is.
ModelInstancer& modelInstancer() {
    static ModelInstancer instancer = nullptr;
    return instancer;
}

AssetPreloader& assetPreloader() {
    static AssetPreloader preloader = nullptr;
    return preloader;
}

// Iterating a JSON object yields its values, so keys are not collected. The set reduces a string
// used many times to one entry. The recursion is as deep as the document, which parseDocument()
// has already limited.
void collectStrings(const json& value, std::set<std::string>& into) {
    if (value.is_string()) {
        into.insert(value.get<std::string>());
    } else if (value.is_structured()) {
        for (const json& element : value) collectStrings(element, into);
    }
}

// Passes on every string value, object names and tags included, since nothing here knows which
// fields name assets. The preloader has to put up with strings that name none.
void preloadAssets(const json& document) {
    AssetPreloader preload = assetPreloader();
    if (!preload) return;
    std::set<std::string> strings;
    collectStrings(document, strings);
    for (const std::string& value : strings) preload(value);
}

// Work left for the second pass. `entry` points into the JSON document and `component` into the
// scene being built, so both must stay alive and in place until build() returns.
struct PendingComponent {
    Component* component;
    const TypeDescriptor* type;
    const json* entry;
    std::string objectPath;
};

// Builds one document into one scene. Each step that can fail returns false up the call chain, and
// where_ is set before a value is loaded, because a codec only reports a message and does not know
// which object or field it is reading. After a failure the scene is left half filled and the
// caller has to drop it.
class Builder : public FieldContext {
public:
    Builder(Scene& scene, std::string file) : scene_(scene), file_(std::move(file)) {}

    bool build(const json& doc) {
        if (!doc.is_object()) return failAt("", "the file must hold a JSON object");
        // Unknown keys are refused here, on objects and on components, so a misspelt key is
        // reported and not silently ignored.
        for (auto& [key, value] : doc.items())
            if (key != "objects" && key != "layers")
                return failAt("", "unknown key \"" + log::excerpt(key) + "\"");
        // Layers come before objects, because readLayer() looks up the names that this block
        // declares.
        if (doc.contains("layers") && !readLayers(doc["layers"])) return false;
        if (!doc.contains("objects") || !doc["objects"].is_array())
            return failAt("", "\"objects\" must be an array of objects");
        for (const json& o : doc["objects"])
            if (!createObject(o, nullptr, 1)) return false;
        // Runs only when every object and component exists, so a field may refer to an object that
        // comes later in the file.
        for (const PendingComponent& p : pending_)
            if (!setFields(p)) return false;
        return true;
    }

    const std::string& error() const { return error_; }

    // Keeps only the first message. The first is raised closest to the cause; whatever callers add
    // while the failure travels up is dropped.
    void fail(const std::string& message) override {
        if (error_.empty())
            error_ = log::escapeControls(file_ + ": " + log::excerpt(where_, 160) + ": " + message);
    }

    // Called back by field codecs that read references. A plain string or an "object" key is a
    // path within this scene, while a "prefab" key is tested first and leads to a template outside
    // it. `accepts` decides whether a candidate suits the field, and `kind` only words the error.
    Object* resolve(const json& value, const std::function<bool(Object&)>& accepts,
                    const std::string& kind) override {
        std::string path;
        std::string componentType;
        if (value.is_string()) {
            path = value.get<std::string>();
        } else if (value.is_object() && value.contains("prefab")) {
            return resolvePrefab(value, accepts, kind);
        } else if (value.is_object() && value.contains("object") && value["object"].is_string()) {
            path = value["object"].get<std::string>();
            if (value.contains("component") && value["component"].is_string())
                componentType = value["component"].get<std::string>();
        } else {
            fail(
                "expected a reference: an object path, {\"object\": path, \"component\": type} or "
                "{\"prefab\": name}; found " +
                quoteJson(value));
            return nullptr;
        }
        GameObject* go = findPath(path);
        if (!go) {
            fail("no object \"" + log::excerpt(path) + "\" in this file");
            return nullptr;
        }
        return pick(*go, accepts, kind, componentType, "\"" + path + "\"");
    }

private:
    Object* pick(GameObject& go, const std::function<bool(Object&)>& accepts, const std::string& kind,
                 const std::string& componentType, const std::string& label) {
        // Without a component type the object itself is offered first, then its components in
        // order, and the first accepted one wins. With a type, the name must match exactly and the
        // field must accept the component too.
        if (componentType.empty()) {
            if (accepts(go)) return &go;
            for (const auto& c : go.components())
                if (accepts(*c)) return c.get();
        } else {
            for (const auto& c : go.components())
                if (c->typeName() == componentType && accepts(*c)) return c.get();
        }
        fail("object " + label + " has no " + (componentType.empty() ? kind : componentType));
        return nullptr;
    }

    Object* resolvePrefab(const json& value, const std::function<bool(Object&)>& accepts,
                          const std::string& kind) {
        if (!value["prefab"].is_string()) {
            fail("\"prefab\" must name a prefab");
            return nullptr;
        }
        std::string name = value["prefab"].get<std::string>();
        std::string error;
        // The result is the shared template or one of its components, not a copy, so every
        // reference to this prefab reaches the same objects. Loading may build another scene with
        // its own Builder while this one is in progress.
        GameObject* root = loadPrefab(name, error);
        if (!root) {
            fail("prefab \"" + log::excerpt(name) + "\" did not load: " + error);
            return nullptr;
        }
        return pick(*root, accepts, kind, "", "prefab \"" + name + "\"");
    }

    // Returns false so that callers can report and leave in one statement. It also moves where_,
    // so a later fail() without a new place would name this one.
    bool failAt(const std::string& where, const std::string& message) {
        where_ = where.empty() ? "(file)" : where;
        fail(message);
        return false;
    }

    bool readLayers(const json& layers) {
        if (!layers.is_object()) return failAt("", "\"layers\" must map layer numbers to names");
        for (auto& [key, value] : layers.items()) {
            int index = -1;
            try {
                std::size_t used = 0;
                index = std::stoi(key, &used);
                // stoi stops at the first character it cannot use: "3x" gives 3 with `used` 1, but
                // the key has 2 characters, so it is refused. Text without a number and numbers
                // too large for int throw, and end up as -1 as well.
                if (used != key.size()) index = -1;
            } catch (...) {
                index = -1;
            }
            if (index < 0 || index >= Layers::kCount || !value.is_string())
                return failAt("", "layer \"" + log::excerpt(key) + "\" must be a number 0..31 with a name");
            Layers::setName(index, value.get<std::string>());
        }
        return true;
    }

    // For "Canvas/Panel/Title" the root name is "Canvas" and "Panel/Title" is looked up below it.
    // Roots may share a name: a longer path goes on to the next such root when the first has no
    // match, while a bare root name gives the first.
    GameObject* findPath(const std::string& path) const {
        std::size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (GameObject* root : scene_.roots()) {
            if (root->name() != rootName) continue;
            if (slash == std::string::npos) return root;
            if (Transform* t = root->transform().find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }

    // Creates one object and then its children, parent first, because a child needs the parent's
    // transform and its path for error messages. `parent` is null for a root.
    bool createObject(const json& entry, Transform* parent, int depth) {
        std::string parentPath = parent ? parent->gameObject().path() : "";
        if (!entry.is_object())
            return failAt(parentPath.empty() ? "(objects)" : parentPath, "each object must be a JSON object");
        // Roots are level 1, so level 256 still passes and 257 is refused. The check stands beside
        // the parser's limit because buildScene() also takes documents that did not go through
        // parseDocument().
        if (depth > kMaxChildDepth)
            return failAt(parentPath,
                          "children nest deeper than " + std::to_string(kMaxChildDepth) + " levels");
        if (entry.contains("name") && !entry["name"].is_string())
            return failAt(parentPath.empty() ? "(objects)" : parentPath, "\"name\" must be a string");
        std::string name = entry.value("name", std::string("GameObject"));
        // A slash separates the names in a path, so findPath() could not reach an object with one
        // in its name.
        if (name.empty() || name.find('/') != std::string::npos)
            return failAt(parentPath,
                          "object name \"" + log::excerpt(name) + "\" must be non-empty and contain no '/'");
        // A null name tells copyPrefab() that the entry gave none. Passing `name` regardless would
        // rename every unnamed copy to the default "GameObject".
        GameObject* made =
            entry.contains("prefab")
                ? copyPrefab(entry["prefab"], entry.contains("name") ? &name : nullptr, parent, parentPath)
                : &scene_.createObject(name, parent);
        if (!made) return false;
        GameObject& go = *made;
        // Read after creation, since a prefab copy may have taken its name from the prefab's root.
        std::string path = go.path();
        where_ = path;
        for (auto& [key, value] : entry.items()) {
            static const char* known[] = {"name",  "tag",   "layer",  "active",     "position", "rotation",
                                          "scale", "model", "prefab", "components", "children"};
            if (std::find(std::begin(known), std::end(known), key) == std::end(known))
                return failAt(path, "unknown key \"" + log::excerpt(key) + "\"");
        }
        if (entry.contains("tag")) {
            if (!entry["tag"].is_string()) return failAt(path, "\"tag\" must be a string");
            go.setTag(entry["tag"].get<std::string>());
        }
        if (entry.contains("layer") && !readLayer(entry["layer"], go)) return false;
        if (entry.contains("active")) {
            if (!entry["active"].is_boolean()) return failAt(path, "\"active\" must be true or false");
            go.setActive(entry["active"].get<bool>());
        }
        Vector3 position, scale = Vector3::one();
        Quaternion rotation;
        where_ = path + ": position";
        if (entry.contains("position") && !FieldCodec<Vector3>::load(entry["position"], position, *this))
            return false;
        where_ = path + ": rotation";
        if (entry.contains("rotation") && !FieldCodec<Quaternion>::load(entry["rotation"], rotation, *this))
            return false;
        where_ = path + ": scale";
        if (entry.contains("scale") && !FieldCodec<Vector3>::load(entry["scale"], scale, *this)) return false;
        go.transform().setLocalPositionAndRotation(position, rotation);
        go.transform().setLocalScale(scale);
        // The model's nodes come first, so the file's components and references can reach them.
        if (entry.contains("model") && !readModel(entry["model"], go, path)) return false;
        if (entry.contains("components") && !createComponents(entry["components"], go, path)) return false;
        if (entry.contains("children")) {
            if (!entry["children"].is_array()) return failAt(path, "\"children\" must be an array");
            // Children are created after the components of their parent, and each failure stops
            // the whole build at once.
            for (const json& child : entry["children"])
                if (!createObject(child, &go.transform(), depth + 1)) return false;
        }
        return true;
    }

    // The object is a copy of the prefab's root, with its whole hierarchy; the entry's keys then apply to it.
    // Without a name of its own the copy keeps the root's.
    GameObject* copyPrefab(const json& value, const std::string* name, Transform* parent,
                           const std::string& parentPath) {
        // No object exists yet at this point, so errors are placed at the parent, or at
        // "(objects)" for a root.
        std::string where = (parentPath.empty() ? "(objects)" : parentPath) + ": prefab";
        if (!value.is_string()) {
            failAt(where, "\"prefab\" must name a prefab");
            return nullptr;
        }
        std::string error;
        GameObject* root = loadPrefab(value.get<std::string>(), error);
        if (!root) {
            failAt(where, "prefab \"" + log::excerpt(value.get<std::string>()) + "\" did not load: " + error);
            return nullptr;
        }
        InstantiateOptions options;
        options.parent = parent;
        options.worldPositionStays = false;
        GameObject& copy = instantiate(*root, scene_, options);
        // Set in both cases, so the name, and with it the object's path, does not depend on what
        // instantiate() called the copy.
        copy.setName(name ? *name : root->name());
        return &copy;
    }

    bool readModel(const json& value, GameObject& go, const std::string& path) {
        if (!value.is_string()) return failAt(path + ": model", "\"model\" must name a model file");
        if (!modelInstancer()) return failAt(path + ": model", "this program reads no model files");
        std::string error;
        if (!modelInstancer()(value.get<std::string>(), go, error)) return failAt(path + ": model", error);
        return true;
    }

    // Takes a number or a declared name. A value such as 3.0 is not an integer to the JSON
    // library, so it gets the last message even though it is whole.
    bool readLayer(const json& value, GameObject& go) {
        std::string path = go.path();
        if (value.is_number_integer()) {
            long long layer = 0;
            if (!detail::wholeNumberIn(value, 0, Layers::kCount - 1, layer))
                return failAt(path, "\"layer\" must be 0..31");
            go.setLayer(static_cast<int>(layer));
            return true;
        }
        if (value.is_string()) {
            if (auto layer = Layers::fromName(value.get<std::string>())) {
                go.setLayer(*layer);
                return true;
            }
            return failAt(path, "no layer named " + quoteJson(value) + " (declare it under \"layers\")");
        }
        return failAt(path, "\"layer\" must be a number 0..31 or a layer name");
    }

    // First pass for components: finds or adds each one and queues its fields for setFields().
    // `claimed` records which components already belong to an entry of this list.
    bool createComponents(const json& list, GameObject& go, const std::string& path) {
        if (!list.is_array()) return failAt(path, "\"components\" must be an array");
        std::vector<Component*> claimed;
        for (const json& entry : list) {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                return failAt(path, "each component needs a \"type\"");
            std::string typeName = entry["type"].get<std::string>();
            const TypeDescriptor* type = TypeRegistry::instance().find(typeName);
            if (!type) return failAt(path, "unknown component type \"" + log::excerpt(typeName) + "\"");
            // Field names are checked here, before any field is set; setFields() relies on it and
            // uses the result of findField() without a null test.
            for (auto& [key, value] : entry.items()) {
                if (key == "type" || key == "enabled") continue;
                if (!type->findField(key))
                    return failAt(path + ": " + typeName, "no field \"" + log::excerpt(key) + "\"");
            }
            // A type another component required may have been added already: the file's entry describes it.
            Component* component = nullptr;
            // With two entries of one type and one such component present, the first entry claims
            // it and the second adds a new one. Components that came with a prefab or model count
            // as present too, so an entry can adjust them.
            for (const auto& existing : go.components())
                if (existing->descriptor() == type &&
                    std::find(claimed.begin(), claimed.end(), existing.get()) == claimed.end())
                    component = existing.get();
            // Each entry for Transform means the object's own one, even if an earlier entry has
            // claimed it, so a second is never added.
            if (typeName == "Transform") component = &go.transform();
            if (!component) component = &go.addComponent(*type);
            claimed.push_back(component);
            if (entry.contains("enabled")) {
                // Applied at once and not queued, since it refers to nothing else in the file. The
                // cast gives null for a component that cannot be switched on and off.
                auto* behaviour = dynamic_cast<Behaviour*>(component);
                if (!behaviour || !entry["enabled"].is_boolean())
                    return failAt(path + ": " + typeName,
                                  "\"enabled\" must be true or false, on a behaviour");
                behaviour->setEnabled(entry["enabled"].get<bool>());
            }
            pending_.push_back({component, type, &entry, path});
        }
        return true;
    }

    bool setFields(const PendingComponent& p) {
        for (auto& [key, value] : p.entry->items()) {
            if (key == "type" || key == "enabled") continue;
            where_ = p.objectPath + ": " + p.type->name() + "." + key;
            const FieldInfo* field = p.type->findField(key);
            if (!field->load(*p.component, value, *this)) {
                // A codec may return false without a message; this general one then fills in, so
                // that a failed build does not end with an empty error.
                if (error_.empty()) fail("invalid value " + quoteJson(value));
                return false;
            }
        }
        return true;
    }

    Scene& scene_;
    std::string file_;
    std::string where_ = "(file)";
    std::string error_;
    std::vector<PendingComponent> pending_;
};

std::string describeParseError(const std::string& text, const nlohmann::json::parse_error& e) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    // The library says "[json.exception.parse_error.101] parse error at line 1, column 38: <reason>".
    std::string what = e.what();
    // Cuts the library's prefix down to the reason. The search for ": " starts at "column ", and
    // if either mark is missing the whole text is kept.
    if (auto at = what.find("column "); at != std::string::npos)
        if (auto colon = what.find(": ", at); colon != std::string::npos) what = what.substr(colon + 2);
    return "line " + std::to_string(line) + " column " + std::to_string(column) + ": " +
           log::excerpt(what, 160);
}

// Parses a scene or prefab file, refusing numbers beyond double range and nesting deeper than the loader
// will walk; on failure `error` gets one line and the result is empty.
std::optional<json> parseDocument(const std::string& text, const std::string& file, std::string& error) {
    bool tooDeep = false;
    // Returning false makes the parser discard the value. Once tooDeep is set it stays set, so
    // nothing more is stored, and the test after the parse turns it into an error. The limit is 2
    // * 256 + 64 = 576.
    json::parser_callback_t limitDepth = [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth > kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        // The two flags make syntax errors throw and let the file contain comments.
        json document = json::parse(text, limitDepth, true, true);
        if (tooDeep) {
            error = file + ": values nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return std::nullopt;
        }
        return document;
    } catch (const json::parse_error& e) {
        error = file + ": " + describeParseError(text, e);
    } catch (const json::out_of_range&) {
        error = file + ": a number is beyond the range of a double";
    } catch (const json::exception& e) {
        // Must come last: it is the base of the two types above and would otherwise catch them
        // first.
        error = file + ": " + log::excerpt(e.what(), 160);
    }
    return std::nullopt;
}

// Carries the outcome of readSceneFile() to build(): an error, a placeholder or a parsed document.
// Reading may happen on a worker, so problems are stored here and logged only in build().
class FilePrepared : public PreparedScene {
public:
    std::string file, name, error;
    int buildIndex = -1;
    bool placeholder = false;
    json document;

    std::unique_ptr<Scene> build() override {
        if (!error.empty()) {
            log::error(error);
            return nullptr;
        }
        if (placeholder) {
            log::warning("scene \"" + name + "\" is not built yet; showing a placeholder");
            auto scene = std::make_unique<Scene>(name, buildIndex);
            // The message is the name of the only object, so the scene has something to show
            // without any component.
            scene->createObject("Scene \"" + name + "\" is not built yet");
            return scene;
        }
        std::string buildError;
        auto scene = buildScene(document, file, name, buildIndex, buildError);
        if (!scene) log::error(buildError);
        return scene;
    }
};

}  // namespace

void setModelInstancer(ModelInstancer instancer) {
    modelInstancer() = instancer;
}

// Takes effect for scene files read from then on, because preloadAssets() looks it up at each
// read.
void setAssetPreloader(AssetPreloader preloader) {
    assetPreloader() = preloader;
}

// The scene belongs to this function until it succeeds, so a failed build destroys whatever
// objects were made so far. The builder keeps only a reference to it and must not outlive it.
std::unique_ptr<Scene> buildScene(const json& document, const std::string& file, const std::string& name,
                                  int buildIndex, std::string& error) {
    auto scene = std::make_unique<Scene>(name, buildIndex);
    Builder builder(*scene, file);
    if (!builder.build(document)) {
        error = builder.error();
        return nullptr;
    }
    return scene;
}

// Prefabs are built through here. The document is a local, which is enough because the builder
// needs it only while building, and its strings are not handed to the preloader.
std::unique_ptr<Scene> buildSceneFromText(const std::string& text, const std::string& file,
                                          const std::string& name, int buildIndex, std::string& error) {
    auto document = parseDocument(text, file, error);
    if (!document) return nullptr;
    return buildScene(*document, file, name, buildIndex, error);
}

// The result is never null: each failure is stored in it, and build() reports it and returns null.
std::unique_ptr<PreparedScene> readSceneFile(const std::string& name, int buildIndex) {
    auto prepared = std::make_unique<FilePrepared>();
    prepared->name = name;
    prepared->buildIndex = buildIndex;
    if (!Assets::isPlainName(name)) {
        prepared->error =
            "scene name \"" + log::excerpt(name) + "\" is not a plain name (no folders, no leading dot)";
        return prepared;
    }
    auto path = Assets::scenePath(name);
    prepared->file = path.string();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // An index of 0 or more marks a scene from the build list, which gets the placeholder; a
        // scene asked for by a name outside the list is an error.
        if (buildIndex >= 0)
            prepared->placeholder = true;
        else
            prepared->error = "no scene named \"" + name + "\" (looked for " + path.string() + ")";
        return prepared;
    }
    std::string readError;
    auto text = readTextFile(path, readError);
    if (!text) {
        prepared->error = path.string() + ": cannot read: " + readError;
        return prepared;
    }
    // Parse errors go straight into the prepared scene. On success its error stays empty, which is
    // how build() knows that the document can be used.
    if (auto document = parseDocument(*text, path.string(), prepared->error)) {
        prepared->document = std::move(*document);
        preloadAssets(prepared->document);
    }
    return prepared;
}

// Can call itself: building a prefab runs a Builder, whose "prefab" keys and references lead back
// here. The cache and the list of names being loaded are shared without a lock, so calls must not
// come from several threads at once.
GameObject* loadPrefab(const std::string& name, std::string& error) {
    // Templates stay loaded for the whole run: instances copy from them and scenes may hold references.
    static std::map<std::string, std::unique_ptr<Scene>> cache;
    // Only successful loads are stored, so a prefab that failed is read again on the next request.
    // The name needs no check before the lookup, since only plain names get in.
    if (auto it = cache.find(name); it != cache.end()) {
        auto roots = it->second->roots();
        return roots.empty() ? nullptr : roots.front();
    }
    if (!Assets::isPlainName(name)) {
        error = "prefab name \"" + log::excerpt(name) + "\" is not a plain name";
        return nullptr;
    }
    // The prefabs being built right now, outermost first: a name already here closes a cycle.
    static std::vector<std::string> loading;
    // If Tank contains Turret and Turret contains Tank, the list holds Tank and Turret when Tank
    // is asked for again, and the message reads "Tank -> Turret -> Tank". Without this test the
    // two would load each other until the stack ran out.
    if (std::find(loading.begin(), loading.end(), name) != loading.end()) {
        std::string chain;
        for (const std::string& n : loading) chain += n + " -> ";
        error = "prefabs refer to each other in a cycle: " + log::excerpt(chain + name, 200);
        return nullptr;
    }
    auto path = Assets::prefabPath(name);
    auto text = readTextFile(path, error);
    if (!text) {
        error = path.string() + ": cannot read: " + error;
        return nullptr;
    }
    // The name is listed only while its own scene is being built and is taken off before the
    // result is tested, so a prefab that failed is not mistaken for a cycle later. The index -1
    // marks a scene outside the build list.
    loading.push_back(name);
    auto scene = buildSceneFromText(*text, path.string(), name, -1, error);
    loading.pop_back();
    if (!scene) return nullptr;
    auto roots = scene->roots();
    if (roots.size() != 1) {
        error = path.string() + ": a prefab holds exactly one root object";
        return nullptr;
    }
    // Moving the unique_ptr hands over ownership but leaves the scene where it is, so the root
    // pointer taken above stays valid.
    cache[name] = std::move(scene);
    return roots.front();
}

}  // namespace engine
