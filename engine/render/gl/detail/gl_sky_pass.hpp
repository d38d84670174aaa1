// The gradient sky: one triangle over the whole target, drawn before the scene without touching depth.
#pragma once

#include "engine/math/color.hpp"
#include "engine/math/matrix.hpp"
#include "engine/render/gl/detail/gl_objects.hpp"
#include "engine/render/gl/detail/gl_program.hpp"
#include "engine/render/render_plan.hpp"

namespace engine {

class GlSkyPass {
public:
    GlSkyPass();
    bool valid() const { return program_.valid(); }
    // `toSun` and `sunColor` (linear) place the sun's glow; a black colour draws none.
    void draw(const CameraPlan& plan, const Matrix4x4& viewProjection, Vector3 cameraPosition, Vector3 toSun,
              Color sunColor);

private:
    GlProgram program_;
    GlVertexArray noVertices_;
};

}  // namespace engine
