// Drawing the sky from a camera's plan; its colours are authored in sRGB and blended in linear.
#include "engine/render/gl/detail/gl_sky_pass.hpp"

#include "engine/render/gl/detail/gl_colors.hpp"
#include "engine/render/gl/detail/gl_shader_sources.hpp"

namespace engine {

// Draws the sky as one triangle of three vertices, with no vertex attributes set up for it. Each
// draw passes the inverse view-projection, the camera position, the plan's three colours in linear
// and the sun. Depth test, blending and culling stay off afterwards, so a later pass must enable
// what it needs.
GlSkyPass::GlSkyPass()
    : program_("sky", glsl::kSkyVertex, glsl::kSkyFragment), noVertices_(GlVertexArray::create()) {}

void GlSkyPass::draw(const CameraPlan& plan, const Matrix4x4& viewProjection, Vector3 cameraPosition,
                     Vector3 toSun, Color sunColor) {
    if (!valid()) return;
    program_.use();
    const Matrix4x4 inverse = viewProjection.inverse();
    glUniformMatrix4fv(program_.uniform("uInverseViewProjection"), 1, GL_FALSE, &inverse.m[0][0]);
    glUniform3f(program_.uniform("uCameraPosition"), cameraPosition.x, cameraPosition.y, cameraPosition.z);
    setLinearColor(program_.uniform("uSkyColor"), plan.skyColor);
    setLinearColor(program_.uniform("uHorizonColor"), plan.horizonColor);
    setLinearColor(program_.uniform("uGroundColor"), plan.groundColor);
    const Vector3 sun = toSun.normalized();
    glUniform3f(program_.uniform("uSunDirection"), sun.x, sun.y, sun.z);
    glUniform3f(program_.uniform("uSunColor"), sunColor.r, sunColor.g, sunColor.b);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // A core profile context refuses to draw without a bound vertex array, even an empty one.
    glBindVertexArray(noVertices_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth writes come back on because glClear obeys the mask too.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
