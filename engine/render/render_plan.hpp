// What drawing one camera's image takes, worked out once for every backend: which renderers are in view,
// the sun's shadow map (its light, where its box lies and what casts into it), the sky, fog and ambient
// terms. The GL backend draws a plan; the null backend records it.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"
#include "engine/math/matrix.hpp"

namespace engine {

class Camera;
class Scene;

// The switches a player can set (the command line's --shadows and --msaa).
struct RenderOptions {
    bool shadows = true;
    int msaaSamples = 4;  // 0 or 1: no multisampling
};

struct ShadowPlan {
    // Texels along each side of the one shadow map.
    static constexpr int kMapSize = 2048;

    ObjectId light;
    // World space to the shadow map's clip space (x, y and depth in -1..1).
    Matrix4x4 lightViewProjection;
    Vector3 toLight;
    // The renderers whose bounds reach into the shadow map's box, in scene order.
    std::vector<ObjectId> casters;
};

struct CameraPlan {
    ObjectId camera;
    // The renderers whose bounds reach into the view, in scene order.
    std::vector<ObjectId> visible;
    bool sky = false;  // a gradient sky behind the scene instead of the flat background colour
    Color skyColor, horizonColor, groundColor;
    Color ambientSky, ambientGround;
    bool fog = false;
    float fogStart = 0, fogEnd = 0;
    std::optional<ShadowPlan> shadow;
};

// The world-space view-projection `camera` draws with.
Matrix4x4 viewProjectionOf(const Camera& camera);
CameraPlan planCamera(const Camera& camera, Scene& scene, const RenderOptions& options);

}  // namespace engine
