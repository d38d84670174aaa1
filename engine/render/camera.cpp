// Camera geometry: the view and projection, and conversions between world, screen and viewport points. All
// of it works in the camera's own frame (x right, y up, z forward), with unit scale whatever the transform's.
#include "engine/render/camera.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_system.hpp"

namespace engine {
namespace {

// Keeps points on the camera plane from dividing by zero; they land far off-screen instead.
float awayFromZero(float z) {
    // The sign survives the clamp: -1e-9 becomes -1e-6, while 0 becomes +1e-6, so a point just
    // behind the camera stays behind it.
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) return z;
    return z < 0 ? -kMin : kMin;
}

}  // namespace

// Nothing is cached: each call searches the scene again, so a camera enabled or retagged since the
// last call is taken into account. Without a running runtime the answer is nullptr.
Camera* Camera::main() {
    Runtime* runtime = Runtime::currentOrNull();
    if (!runtime) return nullptr;
    for (Camera* camera : runtime->scene().findObjectsOfType<Camera>())
        if (camera->enabled() && camera->gameObject().compareTag("MainCamera")) return camera;
    return nullptr;
}

// A target texture takes precedence over the screen, and aspect, the projection and the point
// conversions all follow from this size.
int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

// 1280x720 gives about 1.78. An empty target gives 1, which keeps the projection finite.
float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 && pixelWidth() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

// The inverse of the camera's placement: the world is moved first, then turned back. An unrotated
// camera at (0, 0, -10) sees the world origin at (0, 0, 10).
Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::rotate(transform().rotation().inverse()) *
           Matrix4x4::translate(-transform().position());
}

Matrix4x4 Camera::projectionMatrix() const {
    glm::mat4 lookingDownMinusZ =
        glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
    // The flip is applied to the point first: z = 5 in front of the camera becomes -5, which the
    // GL matrix takes as in front, giving w = 5.
    return Matrix4x4(lookingDownMinusZ * glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)));
}

// Pixel 640 of 1280 becomes 0.5; z is a distance, not a pixel count, and passes through unscaled.
Vector3 Camera::screenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
            screen.z};
}

Vector3 Camera::viewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Ray Camera::screenPointToRay(Vector3 screen) const {
    return viewportPointToRay(screenToViewportPoint(screen));
}

// A depth of 1 replaces the input's z because at depth 0 every viewport point falls on the
// camera's position, leaving no direction.
Ray Camera::viewportPointToRay(Vector3 viewport) const {
    // The direction to the viewport point at one unit in front; it passes through the near-plane point.
    Vector3 local = viewportToWorldPoint({viewport.x, viewport.y, 1}) - transform().position();
    return Ray(transform().position(), local);
}

// Divides by the half-size of the view at the point's depth. With a 60 degree view, a point 10
// ahead and 5.77 up has a half-height of 10 * 0.577, so y comes out as 1, the top edge.
Vector3 Camera::worldToViewportPoint(Vector3 world) const {
    Vector3 local = transform().rotation().inverse() * (world - transform().position());
    float z = awayFromZero(local.z);
    float tanHalf = std::tan(glm::radians(fieldOfView) / 2);
    // The returned z is the unclamped distance. Behind the camera it is negative and x and y come
    // out mirrored, so check z before using them.
    return {(local.x / (z * tanHalf * aspect()) + 1) / 2, (local.y / (z * tanHalf) + 1) / 2, local.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

// The inverse of worldToViewportPoint for points off the camera plane: 0..1 is stretched to -1..1,
// then scaled by the view's half-size at depth z. With 60 degrees, y = 1 and z = 10 give 5.77 up.
Vector3 Camera::viewportToWorldPoint(Vector3 viewport) const {
    float tanHalf = std::tan(glm::radians(fieldOfView) / 2);
    float z = viewport.z;
    Vector3 local{(2 * viewport.x - 1) * tanHalf * aspect() * z, (2 * viewport.y - 1) * tanHalf * z, z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

// Does not look at enabled(), so a disabled camera draws too. Without a render system it logs an
// error and draws nothing.
void Camera::render() {
    RenderSystem* system = RenderSystem::current();
    if (!system) {
        log::error("Camera.render on \"" + gameObject().path() +
                   "\": no render system is running (make a RenderSystem and add it to the runtime)");
        return;
    }
    system->renderCamera(*this);
}

// The unnamed parameter only selects the overload for this enum; its value is ignored. A new
// enumerator needs its own entry here.
const std::vector<std::pair<std::string_view, CameraClearFlags>>& enumNames(CameraClearFlags) {
    static const std::vector<std::pair<std::string_view, CameraClearFlags>> names = {
        {"SolidColor", CameraClearFlags::SolidColor},
        {"Skybox", CameraClearFlags::Skybox},
    };
    return names;
}

// Pairs each public data member with its name; a new one stays unknown to TypeInfo until it is
// added here.
void Camera::describe(TypeInfo<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("skyColor", &Camera::skyColor)
        .field("groundColor", &Camera::groundColor)
        .field("depth", &Camera::depth)
        .field("targetTexture", &Camera::targetTexture);
}

}  // namespace engine
