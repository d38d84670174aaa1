// Planning a camera's image. The shadow map covers a sphere around the near part of the view, so its size
// does not change as the camera turns, and its centre moves in whole texels, so shadow edges stay still
// while the camera moves. Only casters whose shadows can reach the view are drawn into it.
#include "engine/render/render_plan.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/renderers.hpp"

namespace engine {
namespace {

// How far behind the shadowed sphere, towards the light, casters still count: a tall building out of view
// throws its shadow into it.
constexpr float kCasterReach = 80;

using Planes = std::array<glm::vec4, 6>;

// The six clip planes of a view-projection (each as a, b, c, d with inside meaning a*x+b*y+c*z+d >= 0).
Planes frustumPlanes(const glm::mat4& m) {
    glm::vec4 row[4];
    for (int i = 0; i < 4; ++i) row[i] = {m[0][i], m[1][i], m[2][i], m[3][i]};
    return {row[3] + row[0], row[3] - row[0], row[3] + row[1],
            row[3] - row[1], row[3] + row[2], row[3] - row[2]};
}

bool outside(const Planes& planes, glm::vec3 center, float radius) {
    for (const glm::vec4& p : planes) {
        float length = glm::length(glm::vec3(p));
        if (glm::dot(glm::vec3(p), center) + p.w < -radius * length) return true;
    }
    return false;
}

struct Sphere {
    glm::vec3 center;
    float radius;
};

// Whether `sphere` swept along `sweep` stays wholly outside one of the planes.
bool sweptOutside(const Planes& planes, const Sphere& sphere, glm::vec3 sweep) {
    for (const glm::vec4& p : planes) {
        const glm::vec3 n(p);
        const float start = glm::dot(n, sphere.center) + p.w;
        if (std::max(start, start + glm::dot(n, sweep)) < -sphere.radius * glm::length(n)) return true;
    }
    return false;
}

// The world bounds of what `renderer` draws; none when it draws nothing.
std::optional<Sphere> boundsOf(const MeshRenderer& renderer) {
    const MeshFilter* filter = renderer.gameObject().getComponent<MeshFilter>();
    if (!filter || !filter->mesh) return std::nullopt;
    const glm::mat4& model = renderer.transform().localToWorldMatrix().m;
    const Bounds bounds = filter->mesh->bounds();
    const glm::vec3 center = glm::vec3(model * glm::vec4(bounds.center.glm(), 1.0f));
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    // A mesh without extent (not yet filled) is never culled: its bounds say nothing.
    const float radius = bounds.size.sqrMagnitude() > 0 ? bounds.size.magnitude() * 0.5f * scale : 1e30f;
    return Sphere{center, radius};
}

bool castsShadow(const MeshRenderer& renderer) {
    for (const auto& material : renderer.sharedMaterials) {
        if (!material) continue;
        const Shader* shader = material->shader().get();
        if (!shader || (!shader->blend() && shader->depthTest())) return true;
    }
    return false;
}

const Light* shadowLight(Scene& scene) {
    const Light* best = nullptr;
    for (const Light* light : scene.findObjectsOfType<Light>()) {
        if (!light->isActiveAndEnabled() || light->type != LightType::Directional || light->intensity <= 0)
            continue;
        if (!best || light->intensity > best->intensity) best = light;
    }
    return best && best->shadows ? best : nullptr;
}

// The sphere around the part of the view from the near plane to `distance` metres.
Sphere viewSlice(const Camera& camera, float distance) {
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float aspect = camera.aspect();
    const float near = camera.nearClipPlane, far = std::max(near + 0.01f, distance);
    // On the axis where the near and far corners are equally far: the smallest sphere holding them both.
    const float nearSq = near * near * (1 + tanHalf * tanHalf * (1 + aspect * aspect));
    const float farSq = far * far * (1 + tanHalf * tanHalf * (1 + aspect * aspect));
    float z = (farSq - nearSq) / (2 * (far - near));
    z = std::clamp(z, near, far);
    const float farHalfHeight = far * tanHalf;
    const float radius =
        std::sqrt((far - z) * (far - z) + farHalfHeight * farHalfHeight * (1 + aspect * aspect));
    const Vector3 center = camera.transform().position() + camera.transform().forward() * z;
    return {center.glm(), radius};
}

Matrix4x4 shadowMatrix(const Sphere& slice, Vector3 toLight) {
    const glm::vec3 back = glm::normalize(toLight.glm());
    const glm::vec3 forward = -back;
    const glm::vec3 worldUp = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 right = glm::normalize(glm::cross(worldUp, forward));
    const glm::vec3 up = glm::cross(forward, right);
    // Whole texels: the box slides in steps of one texel across the light's view.
    const float texel = 2 * slice.radius / static_cast<float>(ShadowPlan::kMapSize);
    glm::vec3 center = slice.center;
    const float x = std::floor(glm::dot(center, right) / texel) * texel;
    const float y = std::floor(glm::dot(center, up) / texel) * texel;
    const float z = glm::dot(center, forward);
    const float nearZ = z - slice.radius - kCasterReach, farZ = z + slice.radius;
    glm::mat4 m(0.0f);
    // Rows: right and up scaled into -1..1 around the snapped centre, depth from nearZ..farZ into -1..1.
    const float sxy = 1.0f / slice.radius;
    const float sz = 2.0f / (farZ - nearZ);
    for (int c = 0; c < 3; ++c) {
        m[c][0] = right[c] * sxy;
        m[c][1] = up[c] * sxy;
        m[c][2] = forward[c] * sz;
    }
    m[3][0] = -x * sxy;
    m[3][1] = -y * sxy;
    m[3][2] = -(nearZ + farZ) / (farZ - nearZ);
    m[3][3] = 1;
    return Matrix4x4(m);
}

}  // namespace

Matrix4x4 viewProjectionOf(const Camera& camera) {
    return camera.projectionMatrix() * camera.worldToCameraMatrix();
}

CameraPlan planCamera(const Camera& camera, Scene& scene, const RenderOptions& options) {
    CameraPlan plan;
    plan.camera = camera.id();
    const RenderSettings defaults;
    const RenderSettings* found = RenderSettings::of(scene);
    const RenderSettings& settings = found ? *found : defaults;
    plan.sky = camera.clearFlags == CameraClearFlags::Skybox;
    plan.skyColor = camera.skyColor;
    plan.horizonColor = camera.backgroundColor;
    plan.groundColor = camera.groundColor;
    plan.ambientSky = settings.ambientSkyColor;
    plan.ambientGround = settings.ambientGroundColor;
    plan.fog = settings.fog && settings.fogEnd > settings.fogStart;
    plan.fogStart = settings.fogStart;
    plan.fogEnd = settings.fogEnd;

    const Light* light = options.shadows ? shadowLight(scene) : nullptr;
    Planes shadowPlanes{};
    if (light && settings.shadowDistance > 0) {
        ShadowPlan shadow;
        shadow.light = light->id();
        shadow.toLight = -light->transform().forward().normalized();
        const float reach = std::min(settings.shadowDistance, camera.farClipPlane);
        shadow.lightViewProjection = shadowMatrix(viewSlice(camera, reach), shadow.toLight);
        shadowPlanes = frustumPlanes(shadow.lightViewProjection.m);
        plan.shadow = std::move(shadow);
    }

    const Planes viewPlanes = frustumPlanes(viewProjectionOf(camera).m);
    std::vector<std::pair<const MeshRenderer*, Sphere>> drawn;
    float lowest = std::numeric_limits<float>::max();
    for (const MeshRenderer* renderer : scene.findObjectsOfType<MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        const std::optional<Sphere> bounds = boundsOf(*renderer);
        if (!bounds) continue;
        drawn.emplace_back(renderer, *bounds);
        lowest = std::min(lowest, bounds->center.y - bounds->radius);
        if (!outside(viewPlanes, bounds->center, bounds->radius)) plan.visible.push_back(renderer->id());
    }
    if (!plan.shadow) return plan;
    // A caster matters only where its shadow can fall on something in view: its bounds swept along the
    // light, down to the lowest thing drawn (nothing below can receive), must reach into the view.
    const glm::vec3 along = -plan.shadow->toLight.glm();
    for (const auto& [renderer, bounds] : drawn) {
        if (!castsShadow(*renderer) || outside(shadowPlanes, bounds.center, bounds.radius)) continue;
        const float drop = bounds.center.y + bounds.radius - lowest;
        const float length = along.y < -1e-3f ? std::min(kCasterReach, drop / -along.y) : kCasterReach;
        if (!sweptOutside(viewPlanes, bounds, along * length)) plan.shadow->casters.push_back(renderer->id());
    }
    return plan;
}

}  // namespace engine
