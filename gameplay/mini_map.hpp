// MiniMap: a small map of the town on the HUD. The roads of the navigation mesh are drawn once into a
// texture; the end point of the running test and the car are drawn over them each frame as markers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class MiniMap : public engine::Graphic {
public:
    engine::Ref<engine::GameObject> car;
    // The part of the world the map shows, [x, z, width, depth] in world units; zero size: the bounds of
    // the roads.
    engine::Rect area;
    int roadAreas = 1;  // navigation areas drawn as roads (bit n for area n)
    engine::Color roadColor{0.78f, 0.8f, 0.84f, 1};
    engine::Color carColor{0.2f, 0.6f, 1, 1};
    engine::Color endPointColor{1, 0.8f, 0.1f, 1};
    float markerSize = 10;  // canvas units

    void start() override;
    void lateUpdate() override;
    void populate(engine::UiDrawList& list, const engine::GraphicPlacement& place) const override;

    // The world rectangle ([x, z, width, depth]) the map shows: `area`, or the roads' bounds with a margin.
    const engine::Rect& framed() const { return framed_; }
    // Where world (x, z) lies on a map drawn in `map` (pixels), held inside it.
    engine::Vector2 toMap(const engine::Rect& map, float x, float z) const;
    // The part of `place` the framed world fills, keeping its proportions.
    engine::Rect fitted(const engine::Rect& place) const;

    static void describe(engine::TypeInfo<MiniMap>& t);

private:
    void drawRoads();

    engine::Rect framed_;
    std::shared_ptr<engine::Texture2D> roads_;
    std::uint64_t roadsSerial_ = 0;
    // Every end point of the scene; those of the running test are the active ones.
    std::vector<engine::Ref<engine::GameObject>> endPoints_;
};

}  // namespace gameplay
