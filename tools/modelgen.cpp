// modelgen: builds the town's low-poly models as .glb files (cars with separate wheels, windows and lights;
// houses, shops, flats and offices; trees, street lamps, traffic lights, a road sign; road, crossing and
// grass tiles) and the pictures they share (the façade atlas, road, kerb and grass), into the folder it is
// given. Everything is plain geometry and hashed noise, so each build writes the same bytes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "tools/glb/glb_writer.hpp"

namespace {

using glb::Vec2;
using glb::Vec3;
constexpr float kPi = std::numbers::pi_v<float>;

Vec3 operator+(Vec3 a, Vec3 b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
Vec3 operator-(Vec3 a, Vec3 b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec3 operator*(Vec3 a, float s) {
    return {a[0] * s, a[1] * s, a[2] * s};
}
float dot(Vec3 a, Vec3 b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Vec3 cross(Vec3 a, Vec3 b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec3 normalize(Vec3 v) {
    const float l = std::sqrt(dot(v, v));
    return l > 0 ? v * (1 / l) : Vec3{0, 1, 0};
}

// sRGB as a painter picks it, to glTF's linear factors.
std::array<float, 4> paint(float r, float g, float b) {
    auto lin = [](float c) { return std::pow(c, 2.2f); };
    return {lin(r), lin(g), lin(b), 1};
}
Vec3 glow(float r, float g, float b, float strength) {
    auto lin = [&](float c) { return std::pow(c, 2.2f) * strength; };
    return {lin(r), lin(g), lin(b)};
}

// A rectangle of texture coordinates a face is mapped onto.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class Shape {
public:
    explicit Shape(glb::Primitive& p) : p_(p) {}

    // A flat convex face, wound so its normal points away from `inside`; the uv rectangle spans it along
    // its first edge and the one after.
    void face(const std::vector<Vec3>& points, Vec3 inside, UvRect uv = {}) {
        Vec3 normal{0, 0, 0}, center{0, 0, 0};
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec3& a = points[i];
            const Vec3& b = points[(i + 1) % points.size()];
            normal = normal + cross(a, b);
            center = center + a * (1.0f / static_cast<float>(points.size()));
        }
        normal = normalize(normal);
        std::vector<Vec3> ordered = points;
        // The engine's faces wind clockwise seen from outside: (b - a) x (c - a) points out.
        const Vec3 out = normalize(center - inside);
        if (dot(cross(ordered[1] - ordered[0], ordered[2] - ordered[0]), out) < 0) {
            std::reverse(ordered.begin(), ordered.end());
        }
        if (dot(normal, out) < 0) normal = normal * -1;
        const Vec3 eu = ordered[1] - ordered[0];
        const Vec3 ev = ordered.back() - ordered[0];
        const float lu = dot(eu, eu), lv = dot(ev, ev);
        const auto base = static_cast<std::uint32_t>(p_.positions.size());
        for (const Vec3& q : ordered) {
            const Vec3 d = q - ordered[0];
            const float s = lu > 0 ? dot(d, eu) / lu : 0, t = lv > 0 ? dot(d, ev) / lv : 0;
            p_.positions.push_back(q);
            p_.normals.push_back(normal);
            p_.uvs.push_back({uv.u0 + (uv.u1 - uv.u0) * s, uv.v1 - (uv.v1 - uv.v0) * t});
        }
        for (std::uint32_t i = 1; i + 1 < ordered.size(); ++i)
            p_.indices.insert(p_.indices.end(), {base, base + i, base + i + 1});
    }

    // A box from its centre and size; `sides` maps the four walls, `caps` the top and bottom.
    void box(Vec3 c, Vec3 s, UvRect sides = {}, UvRect caps = {}) {
        const Vec3 h = s * 0.5f;
        auto at = [&](float x, float y, float z) {
            return Vec3{c[0] + x * h[0], c[1] + y * h[1], c[2] + z * h[2]};
        };
        face({at(-1, -1, -1), at(1, -1, -1), at(1, 1, -1), at(-1, 1, -1)}, c, sides);
        face({at(1, -1, 1), at(-1, -1, 1), at(-1, 1, 1), at(1, 1, 1)}, c, sides);
        face({at(-1, -1, 1), at(-1, -1, -1), at(-1, 1, -1), at(-1, 1, 1)}, c, sides);
        face({at(1, -1, -1), at(1, -1, 1), at(1, 1, 1), at(1, 1, -1)}, c, sides);
        face({at(-1, 1, -1), at(1, 1, -1), at(1, 1, 1), at(-1, 1, 1)}, c, caps);
        face({at(-1, -1, 1), at(1, -1, 1), at(1, -1, -1), at(-1, -1, -1)}, c, caps);
    }

    // A solid between two horizontal rectangles (a cabin, a tapering roof): bottom at y0 with half sizes
    // (bx, bz), top at y1 with (tx, tz), centred on (cx, cz) and shifted along z by `topShift` on top.
    void frustumBox(float cx, float cz, float y0, float y1, float bx, float bz, float tx, float tz,
                    float topShift = 0) {
        const Vec3 b[4] = {
            {cx - bx, y0, cz - bz}, {cx + bx, y0, cz - bz}, {cx + bx, y0, cz + bz}, {cx - bx, y0, cz + bz}};
        const Vec3 t[4] = {{cx - tx, y1, cz - tz + topShift},
                           {cx + tx, y1, cz - tz + topShift},
                           {cx + tx, y1, cz + tz + topShift},
                           {cx - tx, y1, cz + tz + topShift}};
        const Vec3 inside{cx, (y0 + y1) / 2, cz + topShift / 2};
        for (int i = 0; i < 4; ++i) face({b[i], b[(i + 1) % 4], t[(i + 1) % 4], t[i]}, inside);
        face({t[0], t[1], t[2], t[3]}, inside);
        face({b[0], b[1], b[2], b[3]}, inside);
    }

    // A round solid along `axis` (0 = x, 1 = y): `segments` sides, radius r0 at the start and r1 at the end.
    void round(Vec3 start, int axis, float length, float r0, float r1, int segments) {
        auto point = [&](int i, float r, float along) {
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            Vec3 p = start;
            if (axis == 0) {
                p = p + Vec3{along, r * std::cos(a), r * std::sin(a)};
            } else {
                p = p + Vec3{r * std::cos(a), along, r * std::sin(a)};
            }
            return p;
        };
        Vec3 center = start + (axis == 0 ? Vec3{length / 2, 0, 0} : Vec3{0, length / 2, 0});
        std::vector<Vec3> capStart, capEnd;
        for (int i = 0; i < segments; ++i) {
            face({point(i, r0, 0), point(i + 1, r0, 0), point(i + 1, r1, length), point(i, r1, length)},
                 center);
            capStart.push_back(point(i, r0, 0));
            capEnd.push_back(point(i, r1, length));
        }
        face(capStart, center);
        if (r1 > 0.001f) face(capEnd, center);
    }

private:
    glb::Primitive& p_;
};

class Model {
public:
    int material(glb::Material m) {
        doc.materials.push_back(std::move(m));
        return static_cast<int>(doc.materials.size()) - 1;
    }
    // The primitive of `mesh` drawn with `material`, made on first use.
    Shape with(int mesh, int material) {
        auto& primitives = doc.meshes[static_cast<std::size_t>(mesh)].primitives;
        for (auto& p : primitives)
            if (p.material == material) return Shape(p);
        primitives.push_back({});
        primitives.back().material = material;
        return Shape(primitives.back());
    }
    int mesh(std::string name) {
        doc.meshes.push_back({std::move(name), {}});
        return static_cast<int>(doc.meshes.size()) - 1;
    }
    int node(std::string name, int mesh, Vec3 at = {0, 0, 0}, int parent = -1) {
        doc.nodes.push_back({std::move(name), at, {0, 0, 0, 1}, {1, 1, 1}, mesh, {}});
        const int index = static_cast<int>(doc.nodes.size()) - 1;
        if (parent < 0)
            doc.roots.push_back(index);
        else
            doc.nodes[static_cast<std::size_t>(parent)].children.push_back(index);
        return index;
    }
    bool write(const std::filesystem::path& path) const {
        const auto bytes = glb::encodeGlb(doc);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    }
    glb::Document doc;
};

// ---- pictures -------------------------------------------------------------------------------------

float noise(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

using Painter = std::function<std::array<float, 3>(int x, int y)>;

bool writePicture(const std::filesystem::path& path, int size, const Painter& painter) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 3));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const auto c = painter(x, y);
            for (int k = 0; k < 3; ++k)
                pixels[static_cast<std::size_t>((y * size + x) * 3 + k)] = static_cast<std::uint8_t>(
                    std::clamp(c[static_cast<std::size_t>(k)], 0.0f, 1.0f) * 255 + 0.5f);
        }
    return stbi_write_png(path.c_str(), size, size, 3, pixels.data(), size * 3) != 0;
}

// The façade atlas: four 256-pixel cells (brick with windows, plaster with windows, an office's glass
// grid, roof tiles), each walled in by a margin of its own colour so mipmaps do not bleed across cells.
std::array<float, 3> facade(int x, int y) {
    const int cell = (y / 256) * 2 + x / 256;
    const int cx = x % 256, cy = y % 256;
    const float n = noise(x, y, 7) * 0.06f;
    auto window = [&](int columns, int rows, float frame) {
        const float fx = static_cast<float>(cx % (256 / columns)) / static_cast<float>(256 / columns);
        const float fy = static_cast<float>(cy % (256 / rows)) / static_cast<float>(256 / rows);
        return fx > frame && fx < 1 - frame && fy > frame * 1.4f && fy < 1 - frame;
    };
    switch (cell) {
        case 0: {  // brick
            if (window(4, 4, 0.28f)) return {0.32f + n, 0.42f + n, 0.52f + n};
            const bool joint = cy % 16 < 2 || (cx + (cy / 16 % 2) * 16) % 32 < 2;
            return joint ? std::array<float, 3>{0.72f, 0.68f, 0.62f}
                         : std::array<float, 3>{0.66f + n, 0.33f + n, 0.24f + n};
        }
        case 1:  // plaster
            if (window(4, 4, 0.3f)) return {0.30f + n, 0.40f + n, 0.50f + n};
            return {0.93f + n, 0.86f + n, 0.70f + n};
        case 2:  // glass office
            if (window(8, 8, 0.08f)) return {0.36f + n, 0.52f + n, 0.66f + n};
            return {0.78f, 0.80f, 0.82f};
        default: {  // roof tiles
            const bool edge = cy % 24 < 3;
            return edge ? std::array<float, 3>{0.36f, 0.16f, 0.12f}
                        : std::array<float, 3>{0.60f + n, 0.26f + n, 0.18f + n};
        }
    }
}

std::array<float, 3> asphalt(int x, int y) {
    const float n = noise(x, y, 1) * 0.08f + noise(x / 4, y / 4, 2) * 0.05f;
    // A dashed centre line along the road (v), in the middle column.
    if (x >= 124 && x < 132 && (y % 128) < 72) return {0.92f, 0.90f, 0.82f};
    // Edge lines.
    if ((x >= 10 && x < 16) || (x >= 240 && x < 246)) return {0.88f, 0.88f, 0.86f};
    return {0.24f + n, 0.25f + n, 0.27f + n};
}

std::array<float, 3> kerb(int x, int y) {
    const float n = noise(x, y, 3) * 0.08f;
    const bool joint = x % 32 < 2;
    return joint ? std::array<float, 3>{0.45f, 0.45f, 0.44f}
                 : std::array<float, 3>{0.72f + n, 0.72f + n, 0.70f + n};
}

std::array<float, 3> grass(int x, int y) {
    const float n = noise(x, y, 5) * 0.12f + noise(x / 8, y / 8, 6) * 0.08f;
    return {0.28f + n * 0.5f, 0.50f + n, 0.22f + n * 0.4f};
}

// ---- models ---------------------------------------------------------------------------------------

constexpr UvRect kCell[4] = {{0, 0, 0.5f, 0.5f}, {0.5f, 0, 1, 0.5f}, {0, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 1, 1}};
// Inset a little, so filtering never reaches the neighbouring cell.
UvRect cell(int i) {
    UvRect r = kCell[i];
    const float m = 8.0f / 512.0f;
    return {r.u0 + m, r.v0 + m, r.u1 - m, r.v1 - m};
}

glb::Material flat(std::string name, std::array<float, 4> color, Vec3 emission = {0, 0, 0}) {
    return {std::move(name), color, emission, "", -1};
}

// A car whose parts are meshes of their own (body, cabin glass, roof, bumpers, head and tail lights; each
// wheel's tyre with its rim on a node below it), so a scene can draw any part with a material of its own:
// the player's car paints its body, rims and roof sticker. "AxleRims", which no node shows, holds both rims
// of an axle for a preview that recolours them an axle at a time.
void car(const std::filesystem::path& folder, const std::string& name, std::array<float, 4> colour) {
    Model m;
    const int body = m.material(flat(name + "Paint", colour));
    const int glass = m.material(flat("Glass", paint(0.16f, 0.22f, 0.30f)));
    const int trim = m.material(flat("Trim", paint(0.12f, 0.12f, 0.13f)));
    const int head = m.material(flat("Headlight", paint(1, 0.97f, 0.85f), glow(1, 0.95f, 0.8f, 1.5f)));
    const int tail = m.material(flat("Taillight", paint(0.8f, 0.05f, 0.05f), glow(1, 0.1f, 0.08f, 1.2f)));
    const int tyre = m.material(flat("Tyre", paint(0.07f, 0.07f, 0.08f)));
    const int rim = m.material(flat("Rim", paint(0.75f, 0.76f, 0.78f)));

    auto part = [&](const char* mesh, int material, const std::function<void(Shape&)>& build) {
        const int index = m.mesh(mesh);
        Shape shape = m.with(index, material);
        build(shape);
        m.node(mesh, index);
    };
    part("Body", body, [](Shape& s) { s.box({0, -0.02f, 0}, {1.8f, 0.5f, 4.0f}); });
    part("Cabin", glass,
         [](Shape& s) { s.frustumBox(0, -0.2f, 0.23f, 0.72f, 0.82f, 1.05f, 0.68f, 0.7f, -0.1f); });
    // A sticker on the roof covers its top; its thin sides take only the picture's edge.
    part("Roof", body, [](Shape& s) { s.box({0, 0.74f, -0.3f}, {1.34f, 0.05f, 1.35f}, {0, 0, 1, 0.04f}); });
    part("Bumpers", trim, [](Shape& s) {
        s.box({0, -0.2f, 2.02f}, {1.7f, 0.16f, 0.08f});
        s.box({0, -0.2f, -2.02f}, {1.7f, 0.16f, 0.08f});
    });
    part("Headlights", head, [](Shape& s) {
        for (float x : {-0.62f, 0.62f}) s.box({x, 0.08f, 2.01f}, {0.36f, 0.12f, 0.04f});
    });
    part("Taillights", tail, [](Shape& s) {
        for (float x : {-0.62f, 0.62f}) s.box({x, 0.08f, -2.01f}, {0.34f, 0.12f, 0.04f});
    });

    constexpr float kTrack = 0.85f;
    auto rimAt = [](Shape& s, float x) { s.round({x - 0.16f, 0, 0}, 0, 0.32f, 0.24f, 0.24f, 8); };
    const int tyreMesh = m.mesh("Tyre");
    m.with(tyreMesh, tyre).round({-0.15f, 0, 0}, 0, 0.3f, 0.4f, 0.4f, 14);
    const int rimMesh = m.mesh("Rim");
    Shape rimShape = m.with(rimMesh, rim);
    rimAt(rimShape, 0);
    const int axleMesh = m.mesh("AxleRims");
    Shape axleShape = m.with(axleMesh, rim);
    for (float x : {-kTrack, kTrack}) rimAt(axleShape, x);
    const std::pair<const char*, Vec3> wheels[] = {{"WheelFL", {-kTrack, -0.35f, 1.3f}},
                                                   {"WheelFR", {kTrack, -0.35f, 1.3f}},
                                                   {"WheelRL", {-kTrack, -0.35f, -1.3f}},
                                                   {"WheelRR", {kTrack, -0.35f, -1.3f}}};
    for (const auto& [wheel, at] : wheels) m.node("Rim", rimMesh, {0, 0, 0}, m.node(wheel, tyreMesh, at));
    m.write(folder / (name + ".glb"));
}

glb::Material facadeMaterial() {
    return {"Facade", {1, 1, 1, 1}, {0, 0, 0}, "TownAtlas.png", -1};
}

// A building on the origin, standing on y = 0, front towards -z: walls from one atlas cell, a roof from
// the tiles or flat.
void building(const std::filesystem::path& folder, const std::string& name, float width, float depth,
              float height, int wallCell, bool gable) {
    Model m;
    const int facade = m.material(facadeMaterial());
    const int mesh = m.mesh(name);
    Shape walls = m.with(mesh, facade);
    const float hx = width / 2, hz = depth / 2;
    walls.box({0, height / 2, 0}, {width, height, depth}, cell(wallCell), cell(3));
    if (gable) {
        const float ridge = height + width * 0.35f;
        const Vec3 inside{0, height + 0.5f, 0};
        const UvRect tiles = cell(3);
        walls.face({{-hx - 0.3f, height, -hz - 0.3f},
                    {0, ridge, -hz - 0.3f},
                    {0, ridge, hz + 0.3f},
                    {-hx - 0.3f, height, hz + 0.3f}},
                   inside, tiles);
        walls.face({{hx + 0.3f, height, -hz - 0.3f},
                    {hx + 0.3f, height, hz + 0.3f},
                    {0, ridge, hz + 0.3f},
                    {0, ridge, -hz - 0.3f}},
                   inside, tiles);
        walls.face({{-hx, height, -hz}, {hx, height, -hz}, {0, ridge, -hz}}, inside, cell(wallCell));
        walls.face({{-hx, height, hz}, {hx, height, hz}, {0, ridge, hz}}, inside, cell(wallCell));
    } else {
        walls.box({0, height + 0.2f, 0}, {width + 0.3f, 0.4f, depth + 0.3f}, cell(2), cell(2));
    }
    m.node(name, mesh);
    m.write(folder / (name + ".glb"));
}

void tree(const std::filesystem::path& folder) {
    Model m;
    const int bark = m.material(flat("Bark", paint(0.42f, 0.28f, 0.16f)));
    const int leaves = m.material(flat("Leaves", paint(0.22f, 0.55f, 0.22f)));
    const int mesh = m.mesh("Tree");
    m.with(mesh, bark).round({0, 0, 0}, 1, 1.6f, 0.18f, 0.14f, 6);
    m.with(mesh, leaves).round({0, 1.2f, 0}, 1, 2.2f, 1.5f, 0.6f, 7);
    m.with(mesh, leaves).round({0, 3.2f, 0}, 1, 1.8f, 1.05f, 0, 7);
    m.node("Tree", mesh);
    m.write(folder / "Tree.glb");
}

void streetLamp(const std::filesystem::path& folder) {
    Model m;
    const int metal = m.material(flat("LampPost", paint(0.28f, 0.30f, 0.32f)));
    const int lamp = m.material(flat("LampGlow", paint(1, 0.92f, 0.7f), glow(1, 0.85f, 0.55f, 2)));
    const int mesh = m.mesh("StreetLamp");
    m.with(mesh, metal).round({0, 0, 0}, 1, 5.2f, 0.09f, 0.07f, 8);
    m.with(mesh, metal).box({0, 5.15f, 0.6f}, {0.1f, 0.1f, 1.3f});
    m.with(mesh, metal).box({0, 5.05f, 1.2f}, {0.45f, 0.18f, 0.6f});
    m.with(mesh, lamp).box({0, 4.94f, 1.2f}, {0.36f, 0.05f, 0.5f});
    m.node("StreetLamp", mesh);
    m.write(folder / "StreetLamp.glb");
}

void trafficLight(const std::filesystem::path& folder) {
    Model m;
    const int metal = m.material(flat("SignalPost", paint(0.2f, 0.21f, 0.22f)));
    const int red = m.material(flat("SignalRed", paint(0.9f, 0.1f, 0.08f), glow(1, 0.1f, 0.05f, 2)));
    const int yellow = m.material(flat("SignalYellow", paint(0.95f, 0.7f, 0.1f), glow(1, 0.7f, 0.1f, 2)));
    const int green = m.material(flat("SignalGreen", paint(0.1f, 0.8f, 0.3f), glow(0.1f, 1, 0.35f, 2)));
    const int post = m.mesh("TrafficLight");
    m.with(post, metal).round({0, 0, 0}, 1, 3.0f, 0.08f, 0.08f, 8);
    m.with(post, metal).box({0, 3.5f, 0}, {0.42f, 1.2f, 0.3f});
    const int root = m.node("TrafficLight", post);
    const std::pair<const char*, int> lamps[] = {{"Red", red}, {"Yellow", yellow}, {"Green", green}};
    for (int i = 0; i < 3; ++i) {
        const int mesh = m.mesh(std::string(lamps[i].first) + "Lamp");
        m.with(mesh, lamps[i].second).box({0, 0, 0}, {0.26f, 0.26f, 0.06f});
        m.node(lamps[i].first, mesh, {0, 3.88f - 0.37f * static_cast<float>(i), -0.17f}, root);
    }
    m.write(folder / "TrafficLight.glb");
}

void roadSign(const std::filesystem::path& folder) {
    Model m;
    const int metal = m.material(flat("SignPost", paint(0.6f, 0.62f, 0.64f)));
    const int rim = m.material(flat("SignRed", paint(0.82f, 0.08f, 0.1f)));
    const int face = m.material(flat("SignWhite", paint(0.95f, 0.95f, 0.95f)));
    const int mesh = m.mesh("RoadSign");
    m.with(mesh, metal).round({0, 0, 0}, 1, 2.3f, 0.05f, 0.05f, 6);
    // The plate faces -z, towards oncoming drivers.
    Shape plate = m.with(mesh, rim);
    std::vector<Vec3> front, back;
    for (int i = 0; i < 16; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 16;
        front.push_back({0.4f * std::cos(a), 2.5f + 0.4f * std::sin(a), -0.07f});
        back.push_back({0.4f * std::cos(a), 2.5f + 0.4f * std::sin(a), -0.03f});
    }
    plate.face(front, {0, 2.5f, 0});
    plate.face(back, {0, 2.5f, -0.2f});
    for (int i = 0; i < 16; ++i)
        plate.face({front[static_cast<std::size_t>(i)], front[static_cast<std::size_t>((i + 1) % 16)],
                    back[static_cast<std::size_t>((i + 1) % 16)], back[static_cast<std::size_t>(i)]},
                   {0, 2.5f, -0.05f});
    std::vector<Vec3> inner;
    for (int i = 0; i < 16; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 16;
        inner.push_back({0.3f * std::cos(a), 2.5f + 0.3f * std::sin(a), -0.075f});
    }
    m.with(mesh, face).face(inner, {0, 2.5f, 0});
    m.node("RoadSign", mesh);
    m.write(folder / "RoadSign.glb");
}

// Road pieces are 10 m squares on y = 0: a straight along z (asphalt, kerbs, pavements), a crossing, grass.
void tiles(const std::filesystem::path& folder) {
    glb::Material road{"Road", {1, 1, 1, 1}, {0, 0, 0}, "Road.png", -1};
    glb::Material kerbStone{"Kerb", {1, 1, 1, 1}, {0, 0, 0}, "Kerb.png", -1};
    glb::Material pavement = flat("Pavement", paint(0.62f, 0.61f, 0.58f));
    glb::Material lawn{"Grass", {1, 1, 1, 1}, {0, 0, 0}, "Grass.png", -1};
    {
        Model m;
        const int asphalt = m.material(road), stone = m.material(kerbStone), walk = m.material(pavement);
        const int mesh = m.mesh("RoadStraight");
        m.with(mesh, asphalt)
            .face({{-3.5f, 0, -5}, {3.5f, 0, -5}, {3.5f, 0, 5}, {-3.5f, 0, 5}}, {0, -1, 0}, {0, 0, 1, 1});
        for (float side : {-1.0f, 1.0f}) {
            m.with(mesh, stone)
                .box({side * 3.65f, 0.07f, 0}, {0.3f, 0.14f, 10}, {0, 0, 10, 1}, {0, 0, 10, 1});
            m.with(mesh, walk).box({side * 4.4f, 0.06f, 0}, {1.2f, 0.12f, 10});
        }
        m.node("RoadStraight", mesh);
        m.write(folder / "RoadStraight.glb");
    }
    {
        Model m;
        const int asphalt = m.material(road);
        const int mesh = m.mesh("RoadCrossing");
        // Plain asphalt from the picture's left part, between its edge line and the centre line.
        m.with(mesh, asphalt)
            .face({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, -1, 0}, {0.1f, 0, 0.4f, 1});
        m.node("RoadCrossing", mesh);
        m.write(folder / "RoadCrossing.glb");
    }
    {
        Model m;
        const int grassMaterial = m.material(lawn);
        const int mesh = m.mesh("GrassTile");
        m.with(mesh, grassMaterial)
            .face({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, -1, 0}, {0, 0, 3, 3});
        m.node("GrassTile", mesh);
        m.write(folder / "GrassTile.glb");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: modelgen OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool ok = writePicture(folder / "TownAtlas.png", 512, facade) &&
              writePicture(folder / "Road.png", 256, asphalt) &&
              writePicture(folder / "Kerb.png", 64, kerb) && writePicture(folder / "Grass.png", 128, grass);
    if (!ok) {
        std::fprintf(stderr, "modelgen: cannot write the pictures into %s\n", folder.c_str());
        return 1;
    }
    car(folder, "Car", paint(0.85f, 0.12f, 0.1f));
    car(folder, "CarBlue", paint(0.12f, 0.32f, 0.75f));
    car(folder, "CarYellow", paint(0.95f, 0.75f, 0.12f));
    car(folder, "CarWhite", paint(0.92f, 0.92f, 0.9f));
    building(folder, "House", 8, 7, 5, 0, true);
    building(folder, "Cottage", 7, 6, 4, 1, true);
    building(folder, "Flats", 10, 10, 14, 1, false);
    building(folder, "Office", 12, 12, 26, 2, false);
    tree(folder);
    streetLamp(folder);
    trafficLight(folder);
    roadSign(folder);
    tiles(folder);
    return 0;
}
