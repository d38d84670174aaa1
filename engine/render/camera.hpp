// Cameras. Screen coordinates are pixels with the origin at the bottom-left corner of the camera's target;
// viewport coordinates run 0..1 across it; z of a screen or viewport point is the distance in front of the
// camera. The camera looks along its forward axis (+z).
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"
#include "engine/render/render_codecs.hpp"
#include "engine/render/texture.hpp"

namespace engine {

template <class T>
class TypeInfo;

// What a camera draws behind the scene: one flat colour, or a sky that runs from groundColor below the
// horizon through backgroundColor at the horizon to skyColor overhead.
enum class CameraClearFlags { SolidColor, Skybox };
const std::vector<std::pair<std::string_view, CameraClearFlags>>& enumNames(CameraClearFlags);

class Camera : public Behaviour {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    Color skyColor{0.25f, 0.48f, 0.85f, 1};
    Color groundColor{0.42f, 0.45f, 0.42f, 1};
    float depth = 0;  // cameras render in increasing depth
    std::shared_ptr<RenderTexture> targetTexture;

    // The enabled camera tagged "MainCamera" on an active object (the first in the scene), or nullptr.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;  // view, in the engine's left-handed camera frame (+z forward)
    // Clip space in the usual GL convention (depth -1..1, w = distance in front). The z axis is flipped
    // relative to a GL perspective matrix, which looks down -z, because this camera looks down +z.
    Matrix4x4 projectionMatrix() const;

    // From the camera's position through the point on the near plane; z of the input is ignored.
    Ray screenPointToRay(Vector3 screen) const;
    Ray viewportPointToRay(Vector3 viewport) const;
    Vector3 screenToViewportPoint(Vector3 screen) const;
    Vector3 viewportToScreenPoint(Vector3 viewport) const;
    Vector3 worldToScreenPoint(Vector3 world) const;
    Vector3 worldToViewportPoint(Vector3 world) const;
    Vector3 screenToWorldPoint(Vector3 screen) const;
    Vector3 viewportToWorldPoint(Vector3 viewport) const;

    // Renders this camera once, now, into its target (used for cameras kept disabled for on-demand shots).
    void render();

    static void describe(TypeInfo<Camera>& t);
};

}  // namespace engine
