// The demo scenes' immediate-mode check: a coloured triangle drawn over the camera's image after it renders.
#pragma once

#include <memory>

#include "engine/core/type_registry.hpp"
#include "engine/math/color.hpp"
#include "engine/render/material.hpp"

namespace app {

class ImmediateTriangleDemo : public engine::Behaviour {
public:
    engine::Color color = engine::Color::yellow();
    // Where the triangle sits, in the camera's viewport (0..1 across, 0..1 up) and how far in front.
    engine::Vector3 viewportCentre{0.8f, 0.25f, 3.0f};
    float size = 0.12f;

    void onPostRender(engine::Camera& camera) override;

    static void describe(engine::TypeInfo<ImmediateTriangleDemo>& t) {
        t.field("color", &ImmediateTriangleDemo::color)
            .field("viewportCentre", &ImmediateTriangleDemo::viewportCentre)
            .field("size", &ImmediateTriangleDemo::size);
    }

private:
    std::shared_ptr<engine::Material> material_;
};

}  // namespace app
