// Small navigation meshes for the tests and the benchmark: rectangles on XZ, an L-shaped corridor with a
// ramp, and a grid of roads.
#pragma once

#include <functional>

#include "engine/nav/nav_mesh_data.hpp"

namespace engine::testing {

// A rectangle [x0, x1] x [z0, z1]; its corners' heights come from `height` (flat at 0 by default). Shared
// corners are repeated and left for the bake to weld.
inline void addRect(NavMeshData& data, float x0, float z0, float x1, float z1, int area = 0,
                    const std::function<float(float, float)>& height = nullptr) {
    auto y = [&](float x, float z) { return height ? height(x, z) : 0.0f; };
    int first = static_cast<int>(data.vertices.size());
    data.vertices.push_back({x0, y(x0, z0), z0});
    data.vertices.push_back({x1, y(x1, z0), z0});
    data.vertices.push_back({x1, y(x1, z1), z1});
    data.vertices.push_back({x0, y(x0, z1), z1});
    data.polygons.push_back({List<int>{first, first + 1, first + 2, first + 3}, area});
}

// Two metres wide: along x from (0, 0) to (10, 2), then up z from the corner square to (10, 10). The last
// four metres of the second arm climb from height 0 to 2.
inline float lRampHeight(float, float z) {
    return z > 6 ? (z - 6) * 0.5f : 0.0f;
}

inline NavMeshData lCorridor() {
    NavMeshData data;
    for (int i = 0; i < 5; ++i) addRect(data, 2.0f * i, 0, 2.0f * (i + 1), 2);
    for (int i = 1; i < 5; ++i) addRect(data, 8, 2.0f * i, 10, 2.0f * (i + 1), 0, lRampHeight);
    return data;
}

// `count` x `count` intersections `spacing` apart, starting at the origin, joined by straight roads; every
// intersection and every road between two of them is one `width`-wide quad.
inline NavMeshData roadGrid(int count, float spacing, float width) {
    NavMeshData data;
    float h = width * 0.5f;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j) {
            float x = spacing * i, z = spacing * j;
            addRect(data, x - h, z - h, x + h, z + h);
            if (i + 1 < count) addRect(data, x + h, z - h, x + spacing - h, z + h);
            if (j + 1 < count) addRect(data, x - h, z + h, x + h, z + spacing - h);
        }
    return data;
}

}  // namespace engine::testing
