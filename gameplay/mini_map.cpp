// The map's road picture, its framing and its markers.
#include "gameplay/mini_map.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/runtime.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/nav/nav_mesh.hpp"

namespace gameplay {
namespace {

// Draws the map in layers: background, road picture, end points, car. drawRoads() paints the road
// polygons into a texture once per navigation mesh, when lateUpdate() sees a new serial;
// populate() only places that texture and the markers. Both rely on framed_, the world rectangle
// in x and z that the map shows: fitted() finds its place on the canvas and toMap() turns a world
// point into a canvas point.
constexpr int kTexels = 256;      // along the longer side of the road picture
constexpr float kMargin = 0.04f;  // of the roads' longer side, around them
constexpr float kOutline = 2;     // canvas units of dark rim around a marker
const engine::Color kRim{0.05f, 0.05f, 0.08f, 1};

engine::UiQuad square(engine::Vector2 centre, float side, engine::Color color, const engine::Rect& clip) {
    engine::UiQuad q;
    q.rect = {centre.x - side / 2, centre.y - side / 2, side, side};
    q.color = color;
    q.clip = clip;
    return q;
}

struct Square {
    engine::Vector2 centre;
    float side;
};

// A marker: coloured squares on a dark rim, so it reads on the roads and off them. The rims go first, so
// one square's rim never cuts into the other.
void addMarker(engine::UiDrawList& list, std::initializer_list<Square> squares, float rim,
               engine::Color color, const engine::Rect& clip) {
    // The rim is added on both sides: side 10 and rim 2 give a dark square of 14.
    for (const Square& s : squares) list.quads.push_back(square(s.centre, s.side + 2 * rim, kRim, clip));
    for (const Square& s : squares) list.quads.push_back(square(s.centre, s.side, color, clip));
}

}  // namespace

void MiniMap::start() {
    // End points are gathered only here, so one added to the scene later gets no marker.
    for (engine::GameObject* object : engine::Runtime::current().scene().objects())
        if (object->compareTag("EndPoint")) endPoints_.emplace_back(object);
    framed_ = area;
}

void MiniMap::lateUpdate() {
    const engine::NavMesh* mesh = engine::NavMesh::current();
    if (mesh && mesh->serial() != roadsSerial_) drawRoads();
}

void MiniMap::drawRoads() {
    // lateUpdate() has already checked that there is a current mesh; this method needs one.
    const engine::NavMesh& mesh = *engine::NavMesh::current();
    // Stored before the early returns, so a mesh without roads is not tried again every frame.
    roadsSerial_ = mesh.serial();
    float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
    std::vector<int> roads;
    for (int i = 0; i < static_cast<int>(mesh.polygons().size()); ++i) {
        const engine::NavMesh::Polygon& p = mesh.polygons()[i];
        if (!engine::inAreaMask(p.area, roadAreas)) continue;
        roads.push_back(i);
        minX = std::min(minX, p.minX), maxX = std::max(maxX, p.maxX);
        minZ = std::min(minZ, p.minZ), maxZ = std::max(maxZ, p.maxZ);
    }
    if (roads.empty()) return;
    // An empty area means the frame is taken from the roads: roads of 100 by 50 get a margin of 4
    // and a frame of 108 by 58.
    if (area.width <= 0 || area.height <= 0) {
        float margin = kMargin * std::max(maxX - minX, maxZ - minZ);
        framed_ = {minX - margin, minZ - margin, maxX - minX + 2 * margin, maxZ - minZ + 2 * margin};
    }
    // A frame without size would make the divisions below divide by zero.
    if (framed_.width <= 0 || framed_.height <= 0) return;
    float longer = std::max(framed_.width, framed_.height);
    // The longer side gets 256 texels and the other its share: 200 by 100 units give 256 by 128.
    // The lower bound of 1 keeps a very thin frame from rounding to an empty picture.
    int width = std::max(1, static_cast<int>(std::lround(kTexels * framed_.width / longer)));
    int height = std::max(1, static_cast<int>(std::lround(kTexels * framed_.height / longer)));
    auto picture = std::make_shared<engine::Texture2D>(width, height);
    std::vector<std::uint8_t>& texels = picture->data();
    float perTexelX = framed_.width / width, perTexelZ = framed_.height / height;
    // Floor, not a plain cast: a point just outside the frame at -0.5 texels must give -1, where a
    // cast would give 0.
    auto column = [&](float x) { return static_cast<int>(std::floor((x - framed_.x) / perTexelX)); };
    auto row = [&](float z) { return static_cast<int>(std::floor((z - framed_.y) / perTexelZ)); };
    // Each road polygon fills the texels whose centres it covers: a white picture whose alpha is the road.
    for (int i : roads) {
        const engine::NavMesh::Polygon& p = mesh.polygons()[i];
        // Clamping cuts a polygon to the frame. One wholly outside gives an empty range: from
        // column 300 on, with a width of 256, x0 is 300 and x1 is 255.
        int x0 = std::max(0, column(p.minX)), x1 = std::min(width - 1, column(p.maxX));
        int z0 = std::max(0, row(p.minZ)), z1 = std::min(height - 1, row(p.maxZ));
        for (int tz = z0; tz <= z1; ++tz)
            for (int tx = x0; tx <= x1; ++tx) {
                float x = framed_.x + (tx + 0.5f) * perTexelX, z = framed_.y + (tz + 0.5f) * perTexelZ;
                if (!mesh.containsXZ(i, x, z)) continue;
                // Four bytes per texel, row after row: at width 256, tx 3 and tz 2 start at byte
                // (2 * 256 + 3) * 4 = 2060.
                std::size_t at = (static_cast<std::size_t>(tz) * width + tx) * 4;
                std::fill_n(texels.begin() + static_cast<std::ptrdiff_t>(at), 4, std::uint8_t{255});
            }
    }
    picture->setMipmaps(true);
    // Replaced only at the end, so the early returns above leave the previous picture in place.
    roads_ = std::move(picture);
}

engine::Rect MiniMap::fitted(const engine::Rect& place) const {
    if (framed_.width <= 0 || framed_.height <= 0) return place;
    // The smaller ratio keeps the proportions: a 200 by 100 frame in a 100 by 100 place scales by
    // 0.5 to 100 by 50, centred with 25 free on either side.
    float scale = std::min(place.width / framed_.width, place.height / framed_.height);
    float w = framed_.width * scale, h = framed_.height * scale;
    return {place.x + (place.width - w) / 2, place.y + (place.height - h) / 2, w, h};
}

engine::Vector2 MiniMap::toMap(const engine::Rect& map, float x, float z) const {
    if (framed_.width <= 0 || framed_.height <= 0) return map.center();
    // Clamping holds a point outside the frame at the map's edge.
    float u = std::clamp((x - framed_.x) / framed_.width, 0.0f, 1.0f);
    float v = std::clamp((z - framed_.y) / framed_.height, 0.0f, 1.0f);
    return {map.x + u * map.width, map.y + v * map.height};
}

void MiniMap::populate(engine::UiDrawList& list, const engine::GraphicPlacement& place) const {
    engine::UiQuad background;
    background.rect = place.rect;
    background.color = drawColor();
    background.clip = place.clip;
    list.quads.push_back(background);
    float rim = kOutline * place.scale, side = markerSize * place.scale;
    // The inset of one marker side leaves room at the edge for the car's nose, whose centre is
    // 0.75 of a side out and whose half width is another 0.25.
    engine::Rect map = fitted({place.rect.x + side, place.rect.y + side, place.rect.width - 2 * side,
                               place.rect.height - 2 * side});
    if (roads_) {
        engine::UiQuad roads;
        roads.rect = map;
        roads.color = roadColor;
        roads.texture = roads_;
        roads.clip = place.clip;
        list.quads.push_back(roads);
    }
    for (const engine::Ref<engine::GameObject>& end : endPoints_) {
        const engine::GameObject* point = end.get();
        // Tested on each draw, so a destroyed or hidden end point loses its marker.
        if (!point || !point->activeInHierarchy()) continue;
        engine::Vector3 at = point->transform().position();
        addMarker(list, {{toMap(map, at.x, at.z), side}}, rim, endPointColor, place.clip);
    }
    if (const engine::GameObject* driven = car.get()) {
        engine::Vector3 at = driven->transform().position(), ahead = driven->transform().forward();
        engine::Vector2 centre = toMap(map, at.x, at.z);
        // A small nose on the side the car faces tells which way it is going.
        float length = std::max(std::hypot(ahead.x, ahead.z), 1e-4f);
        // Dividing by the horizontal length keeps the nose at the same distance on a slope; the
        // small lower bound on that length prevents a division by zero when the car points
        // straight up or down.
        engine::Vector2 nose{centre.x + ahead.x / length * side * 0.75f,
                             centre.y + ahead.z / length * side * 0.75f};
        addMarker(list, {{centre, side}, {nose, side / 2}}, rim, carColor, place.clip);
    }
}

void MiniMap::describe(engine::TypeInfo<MiniMap>& t) {
    t.base<engine::Graphic>()
        .field("car", &MiniMap::car)
        .field("area", &MiniMap::area)
        .field("roadAreas", &MiniMap::roadAreas)
        .field("roadColor", &MiniMap::roadColor)
        .field("carColor", &MiniMap::carColor)
        .field("endPointColor", &MiniMap::endPointColor)
        .field("markerSize", &MiniMap::markerSize);
}

}  // namespace gameplay
