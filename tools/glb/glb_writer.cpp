// The glTF JSON and its one binary buffer, laid out as accessors over four-byte aligned buffer views.
#include "tools/glb/glb_writer.hpp"

#include <cstring>

#include <nlohmann/json.hpp>

namespace glb {
namespace {

using nlohmann::json;

// Turns a Document into glTF, either as a binary .glb or as a text .gltf with its buffer inside.
// Builder::document() walks the nodes, meshes and materials, and on the way appends vertex, index
// and picture bytes to one shared buffer through view(). Each block of bytes is described by a
// buffer view, and geometry also by an accessor; both are referred to by their index in the order
// added. The encoders must call document() before buffers(), because the buffer's length is known
// only then.
constexpr int kFloat = 5126, kUnsignedInt = 5125, kArrayBuffer = 34962, kElementArrayBuffer = 34963;

// Good for one document: the buffer, views and accessors only grow and are never cleared.
class Builder {
public:
    json document(const Document& d) {
        json j;
        j["asset"] = {{"version", "2.0"}, {"generator", "drivingschool modelgen"}};
        j["scene"] = 0;
        j["scenes"] = json::array({{{"nodes", d.roots}}});
        j["nodes"] = json::array();
        for (const Node& n : d.nodes) {
            // Mirroring x negates the translation's x and the rotation's y and z, while scale
            // stays as it is. A quarter turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0,
            // 0.707).
            json node = {{"name", n.name},
                         {"translation", {-n.translation[0], n.translation[1], n.translation[2]}},
                         {"rotation", {n.rotation[0], -n.rotation[1], -n.rotation[2], n.rotation[3]}},
                         {"scale", n.scale}};
            if (n.mesh >= 0) node["mesh"] = n.mesh;
            // glTF does not allow an empty children array, so a leaf leaves the key out.
            if (!n.children.empty()) node["children"] = n.children;
            j["nodes"].push_back(node);
        }
        j["meshes"] = json::array();
        for (const Mesh& m : d.meshes) {
            json primitives = json::array();
            for (const Primitive& p : m.primitives) primitives.push_back(primitive(p));
            j["meshes"].push_back({{"name", m.name}, {"primitives", primitives}});
        }
        j["materials"] = json::array();
        j["textures"] = json::array();
        j["images"] = json::array();
        j["samplers"] =
            json::array({{{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 10497}, {"wrapT", 10497}}});
        // Maps a picture's index in the document to its index in the output, with -1 for not yet
        // written. Materials that share a picture thus embed its bytes once.
        std::vector<int> embeddedImage(d.images.size(), -1);
        for (const Material& m : d.materials) {
            json material = {
                {"name", m.name},
                {"pbrMetallicRoughness",
                 {{"baseColorFactor", m.color}, {"metallicFactor", 0.0}, {"roughnessFactor", 0.9}}},
                {"emissiveFactor", m.emission}};
            int image = -1;
            // A file name wins over an embedded picture. With neither, or with an index out of
            // range, image stays -1 and the material gets no texture.
            if (!m.imageUri.empty()) {
                image = static_cast<int>(j["images"].size());
                j["images"].push_back({{"uri", m.imageUri}});
            } else if (m.image >= 0 && m.image < static_cast<int>(d.images.size())) {
                int& index = embeddedImage[static_cast<std::size_t>(m.image)];
                if (index < 0) {
                    index = static_cast<int>(j["images"].size());
                    const auto& png = d.images[static_cast<std::size_t>(m.image)];
                    j["images"].push_back(
                        {{"mimeType", "image/png"}, {"bufferView", view(png.data(), png.size(), 0)}});
                }
                image = index;
            }
            if (image >= 0) {
                // Read before the push below, so the size is the index the new texture is about to
                // get: 2 when two exist already.
                material["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", j["textures"].size()}};
                j["textures"].push_back({{"source", image}, {"sampler", 0}});
            }
            j["materials"].push_back(material);
        }
        // glTF does not allow these arrays to be empty, so they are dropped when nothing filled
        // them. The sampler goes too when no texture uses it.
        for (const char* key : {"materials", "textures", "images"})
            if (j[key].empty()) j.erase(key);
        if (!j.contains("textures")) j.erase("samplers");
        j["accessors"] = accessors_;
        j["bufferViews"] = views_;
        return j;
    }

    std::vector<std::uint8_t> binary;
    json buffers() const { return json::array({{{"byteLength", binary.size()}}}); }

private:
    // Pads to a multiple of four before noting the offset, so with 10 bytes in the buffer the next
    // view starts at 12. A target of 0, used for pictures, leaves the key out. Returns the new
    // view's index.
    int view(const void* data, std::size_t bytes, int target) {
        while (binary.size() % 4) binary.push_back(0);
        json v = {{"buffer", 0}, {"byteOffset", binary.size()}, {"byteLength", bytes}};
        if (target) v["target"] = target;
        const auto* p = static_cast<const std::uint8_t*>(data);
        binary.insert(binary.end(), p, p + bytes);
        views_.push_back(v);
        return static_cast<int>(views_.size()) - 1;
    }

    // width is the number of floats in one element, so 12 floats of width 3 count as 4. glTF
    // requires bounds for positions, which is why only they ask for them.
    int floats(const std::vector<float>& values, int width, const char* type, bool bounds) {
        json a = {{"bufferView", view(values.data(), values.size() * 4, kArrayBuffer)},
                  {"componentType", kFloat},
                  {"count", values.size() / static_cast<std::size_t>(width)},
                  {"type", type}};
        if (bounds && !values.empty()) {
            // Starts both bounds from the first element, then i % width picks the component: with
            // width 3, value 7 is a y.
            std::vector<float> lo(values.begin(), values.begin() + width), hi = lo;
            for (std::size_t i = 0; i < values.size(); ++i) {
                auto k = i % static_cast<std::size_t>(width);
                lo[k] = std::min(lo[k], values[i]);
                hi[k] = std::max(hi[k], values[i]);
            }
            a["min"] = lo;
            a["max"] = hi;
        }
        accessors_.push_back(a);
        return static_cast<int>(accessors_.size()) - 1;
    }

    json primitive(const Primitive& p) {
        std::vector<float> positions, normals, uvs;
        // Mirrored before floats() sees them, so the bounds match the written data: x from 1 to 3
        // becomes -3 to -1.
        for (const Vec3& v : p.positions) positions.insert(positions.end(), {-v[0], v[1], v[2]});
        for (const Vec3& n : p.normals) normals.insert(normals.end(), {-n[0], n[1], n[2]});
        for (const Vec2& t : p.uvs) uvs.insert(uvs.end(), {t[0], t[1]});
        json attributes = {{"POSITION", floats(positions, 3, "VEC3", true)}};
        if (!normals.empty()) attributes["NORMAL"] = floats(normals, 3, "VEC3", false);
        if (!uvs.empty()) attributes["TEXCOORD_0"] = floats(uvs, 2, "VEC2", false);
        // Must stay the last accessor added here, because the result below takes size() - 1 as the
        // index of the indices.
        accessors_.push_back(
            {{"bufferView", view(p.indices.data(), p.indices.size() * 4, kElementArrayBuffer)},
             {"componentType", kUnsignedInt},
             {"count", p.indices.size()},
             {"type", "SCALAR"}});
        json result = {{"attributes", attributes}, {"indices", accessors_.size() - 1}};
        if (p.material >= 0) result["material"] = p.material;
        return result;
    }

    // Created as arrays so that they are written as [] rather than null when nothing is added.
    json accessors_ = json::array(), views_ = json::array();
};

// Writes the low byte first whatever the machine's own order, so 0x46546C67 goes out as 67 6C 54
// 46.
void append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Packs three bytes into 24 bits and writes them as four 6-bit digits, with = for each byte
// missing at the end. The single byte 0x4D becomes TQ==.
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[v & 63] : '=';
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> encodeGlb(const Document& document) {
    Builder builder;
    json j = builder.document(document);
    // Takes the length before the final padding below. glTF lets the binary chunk be up to three
    // bytes longer than its buffer.
    j["buffers"] = builder.buffers();
    // Chunks must be multiples of four bytes long. JSON ignores trailing spaces, so they can fill
    // the gap.
    std::string text = j.dump();
    while (text.size() % 4) text += ' ';
    std::vector<std::uint8_t>& bin = builder.binary;
    while (bin.size() % 4) bin.push_back(0);
    std::vector<std::uint8_t> out;
    append32(out, 0x46546C67);  // "glTF"
    append32(out, 2);
    // The 12-byte header plus two chunks, each with 8 bytes of its own header, all counted after
    // padding: 100 bytes of text and 40 of data give 168.
    append32(out, static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    append32(out, static_cast<std::uint32_t>(text.size()));
    append32(out, 0x4E4F534A);  // "JSON"
    out.insert(out.end(), text.begin(), text.end());
    append32(out, static_cast<std::uint32_t>(bin.size()));
    append32(out, 0x004E4942);  // "BIN"
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

std::string encodeGltf(const Document& document) {
    Builder builder;
    json j = builder.document(document);
    j["buffers"] = builder.buffers();
    // byteLength still counts the raw bytes, not the base64 text, which takes four characters for
    // every three bytes.
    j["buffers"][0]["uri"] = "data:application/octet-stream;base64," + base64(builder.binary);
    return j.dump(1);
}

}  // namespace glb
