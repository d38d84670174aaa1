// Writing glTF 2.0 models: the model generator's output and the tests' small files. Geometry is given in
// the engine's frame (left-handed, x right, y up, z forward, faces wound clockwise seen from outside) and
// written in glTF's by mirroring x, which also makes the winding glTF's counter-clockwise.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glb {

using Vec2 = std::array<float, 2>;
using Vec3 = std::array<float, 3>;

struct Material {
    std::string name;
    std::array<float, 4> color{1, 1, 1, 1};  // linear, as glTF keeps it
    Vec3 emission{0, 0, 0};                  // linear
    // A picture file beside the model, or (when empty) the embedded picture `image`, or none (-1).
    std::string imageUri;
    int image = -1;
};

struct Primitive {
    int material = -1;
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;  // v grows downwards, as in glTF
    std::vector<std::uint32_t> indices;
};

struct Mesh {
    std::string name;
    std::vector<Primitive> primitives;
};

struct Node {
    std::string name;
    Vec3 translation{0, 0, 0};
    std::array<float, 4> rotation{0, 0, 0, 1};  // x, y, z, w in the engine's frame
    Vec3 scale{1, 1, 1};
    int mesh = -1;
    std::vector<int> children;
};

struct Document {
    std::vector<Material> materials;
    std::vector<Mesh> meshes;
    std::vector<Node> nodes;
    std::vector<int> roots;
    std::vector<std::vector<std::uint8_t>> images;  // PNG bytes, embedded
};

// A binary .glb file.
std::vector<std::uint8_t> encodeGlb(const Document& document);
// A text .gltf file whose buffer is an embedded data: URI.
std::string encodeGltf(const Document& document);

}  // namespace glb
