// DrawAction: the immediate-mode renderer of the gizmo handles (axis arrows, boxed axes, plane squares,
// corner triangles and rotation rings) and the handle colours the states highlight.
#pragma once

#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/math/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"

namespace gizmo {

class DrawAction {
public:
    DrawAction() = default;

    // Rings, then axis handles, then plane handles; transparent black until the first NothingSelected.
    engine::Color circleX{0, 0, 0, 0};
    engine::Color circleY{0, 0, 0, 0};
    engine::Color circleZ{0, 0, 0, 0};
    engine::Color selX{0, 0, 0, 0};
    engine::Color selY{0, 0, 0, 0};
    engine::Color selZ{0, 0, 0, 0};
    engine::Color panY{0, 0, 0, 0};
    engine::Color panX{0, 0, 0, 0};
    engine::Color panZ{0, 0, 0, 0};
    engine::Ref<engine::Camera> _Cam;
    bool Global = false;
    bool FullcircleGizmo = false;

    // Every handle colour back to idle; makes the ring material on the first call only, because the states
    // call this in every frame nothing is hovered.
    void NothingSelected();
    // The three rings with their own matrix and material; records their camera-facing halves in CurVectors.
    void RenderGizmos(engine::GameObject& Item, float SetSpread, const engine::Matrix4x4& rotationMatrix,
                      engine::Vector3 matScal);

    // Primitives in gizmo space, into the caller's pushed matrix and material pass.
    void DrawCircle(engine::Color col, engine::Vector3 vtx, engine::Vector3 vty);
    void DrawAxis(engine::Vector3 axis, engine::Vector3 vtx, engine::Vector3 vty, float fct, float fct2,
                  engine::Color col);
    void DrawShpere(engine::Vector3 axis, engine::Vector3 vtx, engine::Vector3 vty, float fct, float fct2,
                    engine::Color col);
    void DrawQuad(float size, bool bSelected, engine::Vector3 axisU, engine::Vector3 axisV,
                  engine::Color col);
    void DrawScale(float size, bool bSelected, engine::Vector3 axisU, engine::Vector3 axisV,
                   engine::Color col);

    // The ring material (for checks that it is made once).
    const std::shared_ptr<engine::Material>& ringMaterial() const { return lineMaterial; }

private:
    std::shared_ptr<engine::Material> lineMaterial;
};

}  // namespace gizmo
