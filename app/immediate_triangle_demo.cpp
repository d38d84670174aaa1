// Draws with the gizmo shader, so the triangle shows over the scene whatever lies in front of it.
#include "app/immediate_triangle_demo.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/immediate.hpp"
#include "engine/render/shader.hpp"

namespace app {

void ImmediateTriangleDemo::onPostRender(engine::Camera& camera) {
    if (!material_)
        material_ = std::make_shared<engine::Material>(engine::Shader::find("Custom/GizmoShader"));
    const engine::Vector3 c = viewportCentre;
    const float aspect = camera.aspect();
    const engine::Vector3 corners[] = {
        {c.x - size / aspect, c.y - size, c.z},
        {c.x, c.y + size, c.z},
        {c.x + size / aspect, c.y - size, c.z},
    };
    material_->setPass(0);
    engine::Immediate::begin(engine::PrimitiveKind::Triangles);
    engine::Immediate::color(color);
    for (const engine::Vector3& corner : corners)
        engine::Immediate::vertex(camera.viewportToWorldPoint(corner));
    engine::Immediate::end();
}

}  // namespace app
