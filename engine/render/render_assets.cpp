// Loading and caching materials and textures by asset name.
#include "engine/render/render_assets.hpp"

#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_paths.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

// Keeps the first problem a material file reports, for a loader that returns a message.
class MessageContext : public FieldContext {
public:
    void fail(const std::string& message) override {
        // An empty message_ also means that nothing has failed yet, so later problems are dropped
        // once one with text is stored.
        if (message_.empty()) message_ = message;
    }
    Object* resolve(const nlohmann::json&, const std::function<bool(Object&)>&, const std::string&) override {
        fail("a material cannot refer to scene objects");
        return nullptr;
    }
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// Each T has its own map, because every instantiation has its own static. The function does no
// locking for its callers: the texture functions take textureCacheLock before they touch the
// returned reference. The std::less<> comparator lets find take a string_view without building a
// string.
template <class T>
std::map<std::string, std::shared_ptr<T>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<T>, std::less<>> loaded;
    return loaded;
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Scene files are read on workers, which decode the pictures they name into this cache.
std::mutex& textureCacheLock() {
    // Built on first use, which C++ makes safe when several threads arrive at once, so there is no
    // dependence on start-up order.
    static std::mutex lock;
    return lock;
}

// The pointer is copied while the lock is held, so the caller's texture stays alive whatever
// happens to the map afterwards. The lock is not kept past the lookup, so a miss may be out of
// date by the time the caller acts on it.
std::shared_ptr<Texture2D> cachedTexture(const std::string& path) {
    std::lock_guard hold(textureCacheLock());
    auto& loaded = cache<Texture2D>();
    auto it = loaded.find(path);
    return it == loaded.end() ? nullptr : it->second;
}

// The texture cached for `path`: `texture`, or the one another thread cached first.
std::shared_ptr<Texture2D> keepTexture(const std::string& path, std::shared_ptr<Texture2D> texture) {
    std::lock_guard hold(textureCacheLock());
    // emplace inserts nothing when the path is already there, and first then points at the
    // existing entry. If two threads both decode Rock.png, the second one's copy is dropped and
    // both return the first one's instance.
    return cache<Texture2D>().emplace(path, std::move(texture)).first->second;
}

// Uses neither the cache nor its lock, so several threads can read and decode pictures at the same
// time. `error` is written only on failure.
std::shared_ptr<Texture2D> readTexture(const std::filesystem::path& path, std::string_view name,
                                       std::string& error) {
    std::string readError;
    auto bytes = readTextFile(path, readError);
    if (!bytes) {
        error = "no texture named " + inQuotes(name) + " (" + path.string() + ": " + readError + ")";
        return nullptr;
    }
    auto texture = Texture2D::loadImage(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    if (!texture) {
        error = "texture " + inQuotes(name) + ": " + path.string() + " is not an image";
        return nullptr;
    }
    // Named before the caller puts it in the cache, so no other thread can find it there without
    // its name.
    texture->setName(std::string(name));
    return texture;
}

}  // namespace

std::filesystem::path materialPath(std::string_view name) {
    // The extension is appended as text, so a name with a dot keeps it: "Rock.v2" gives
    // Rock.v2.json. The name is not checked here; the loaders call Assets::isPlainName first.
    return Assets::root() / "materials" / (std::string(name) + ".json");
}

std::filesystem::path texturePath(std::string_view name) {
    return Assets::root() / "textures" / (std::string(name) + ".png");
}

std::shared_ptr<Material> loadMaterial(std::string_view name, std::string& error) {
    if (!Assets::isPlainName(name)) {
        error = inQuotes(name) + " is not a material name (a file name in assets/materials without .json)";
        return nullptr;
    }
    std::filesystem::path path = materialPath(name);
    // Keyed by path, so a different asset root does not serve the previous root's material.
    auto& loaded = cache<Material>();
    // A hit returns before the file is opened, so edits made on disk after the first load are not
    // seen. `error` is left as it was, so callers must test the pointer and not the message.
    if (auto it = loaded.find(path.string()); it != loaded.end()) return it->second;

    std::string readError;
    auto text = readTextFile(path, readError);
    if (!text) {
        error = "no material named " + inQuotes(name) + " (" + path.string() + ": " + readError + ")";
        return nullptr;
    }
    // The arguments after the text are: no callback, no exceptions, and comments allowed. With
    // exceptions off, bad syntax comes back as a discarded value, which the next check turns into
    // a message.
    nlohmann::json entry = nlohmann::json::parse(*text, nullptr, false, true);
    if (entry.is_discarded()) {
        error = "material " + inQuotes(name) + ": " + path.string() + " is not valid JSON";
        return nullptr;
    }
    // materialFromJson reports through a FieldContext, while this function returns a string; ctx
    // carries the message from one to the other.
    MessageContext ctx;
    auto material = materialFromJson(entry, ctx);
    if (!material) {
        error = "material " + inQuotes(name) + ": " + ctx.message();
        return nullptr;
    }
    material->setName(std::string(name));
    // Only materials loaded by name get here. Inline ones come straight from materialFromJson and
    // are never cached.
    loaded.emplace(path.string(), material);
    return material;
}

std::shared_ptr<Texture2D> loadTexture(std::string_view name, std::string& error) {
    if (!Assets::isPlainName(name)) {
        error = inQuotes(name) + " is not a texture name (a file name in assets/textures without .png)";
        return nullptr;
    }
    std::filesystem::path path = texturePath(name);
    if (auto cached = cachedTexture(path.string())) return cached;
    auto texture = readTexture(path, name, error);
    // The lock was free during the decode, so another thread may have cached this path meanwhile.
    // Returning keepTexture's result, not the local texture, keeps one shared instance.
    return texture ? keepTexture(path.string(), std::move(texture)) : nullptr;
}

void preloadTexture(const std::string& value) {
    if (!Assets::isPlainName(value)) return;
    std::filesystem::path path = texturePath(value);
    std::error_code ec;
    // The error_code overload makes a failed file query return false instead of throwing. Checking
    // the cache first avoids decoding a picture again.
    if (cachedTexture(path.string()) || !std::filesystem::is_regular_file(path, ec)) return;
    std::string ignored;
    // A picture that fails to decode is not cached, so a later loadTexture reads it again and
    // reports the reason.
    if (auto texture = readTexture(path, value, ignored)) keepTexture(path.string(), std::move(texture));
}

// Each problem ends the call with nullptr, and a half-built material is simply released. The
// material is new on every call, but its texture comes from loadTexture and is shared with other
// users of that name.
std::shared_ptr<Material> materialFromJson(const nlohmann::json& entry, FieldContext& ctx) {
    if (!entry.is_object()) {
        ctx.fail("a material must be a JSON object, found " + entry.dump());
        return nullptr;
    }
    // Keys are checked before anything is built, so a misspelling such as "colour" is an error and
    // does not quietly leave the default in place.
    for (const auto& [key, value] : entry.items()) {
        if (key != "shader" && key != "color" && key != "colors" && key != "texture") {
            ctx.fail("unknown material key " + inQuotes(key) + " (shader, color, colors, texture)");
            return nullptr;
        }
    }
    std::string shaderName = "Standard";
    if (entry.contains("shader")) {
        if (!entry["shader"].is_string()) {
            ctx.fail("\"shader\" must be a shader name, found " + entry["shader"].dump());
            return nullptr;
        }
        shaderName = entry["shader"].get<std::string>();
    }
    auto shader = Shader::find(shaderName);
    if (!shader) {
        // The names in this message are written by hand, so a newly added shader has to be added
        // here too.
        ctx.fail(
            "unknown shader " + inQuotes(shaderName) +
            " (Standard, Unlit/Color, Unlit/Texture, Unlit/VertexColor, UI/Default, Custom/GizmoShader)");
        return nullptr;
    }
    auto material = std::make_shared<Material>(shader);
    if (entry.contains("color")) {
        Color c;
        if (!FieldCodec<Color>::load(entry["color"], c, ctx)) return nullptr;
        material->setColor(c);
    }
    if (entry.contains("colors")) {
        const nlohmann::json& colors = entry["colors"];
        if (!colors.is_object()) {
            ctx.fail("\"colors\" must map property names to colours, found " + colors.dump());
            return nullptr;
        }
        // Applied after "color", so an entry here for the same property has the last word. One bad
        // colour rejects the whole material; reporting it is left to the colour codec.
        for (const auto& [property, value] : colors.items()) {
            Color c;
            if (!FieldCodec<Color>::load(value, c, ctx)) return nullptr;
            material->setColor(property, c);
        }
    }
    if (entry.contains("texture")) {
        if (!entry["texture"].is_string()) {
            ctx.fail("\"texture\" must be a texture name, found " + entry["texture"].dump());
            return nullptr;
        }
        std::string error;
        auto texture = loadTexture(entry["texture"].get<std::string>(), error);
        if (!texture) {
            ctx.fail(error);
            return nullptr;
        }
        material->setMainTexture(texture);
    }
    return material;
}

}  // namespace engine
