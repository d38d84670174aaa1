// Queries into the running physics world: ray casts, and the collision matrix between layers.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/layers.hpp"
#include "engine/math/math.hpp"

namespace engine {

class Camera;
class Collider;
class GameObject;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // of the surface, facing the ray
    float distance = 0;
    Collider* collider = nullptr;  // valid for the current frame; keep a Ref to hold on to it
    GameObject* gameObject = nullptr;
    Vector2 textureCoord;    // mesh colliders: the mesh's uv at the hit; otherwise zero
    int triangleIndex = -1;  // mesh colliders: the triangle hit; otherwise -1
};

enum class QueryTriggers { Collide, Ignore };

// Ray casts see colliders that came or went and transforms that moved at once. An edit of a collider's own
// fields (size, centre, radius, mesh, trigger) is seen by the next physics step, and at once by a ray that
// passes where the collider was, so a query costs the colliders along its ray, not every collider.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within maxDistance on the layers in `mask`.
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = Layers::kEverything,
                        QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider the ray meets (each once, at its nearest point), nearest first.
    static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              LayerMask mask = Layers::kEverything,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    // Through a pixel of `camera` (the main camera when null) up to its far plane; what pointer input over
    // the 3D scene uses.
    static std::optional<RaycastHit> raycastFromScreen(Vector2 pixel, LayerMask mask = Layers::kEverything,
                                                       const Camera* camera = nullptr);

    // Whether objects on layers a and b collide and trigger each other (by default every pair does).
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);

    static Vector3 gravity();
    static void setGravity(Vector3 g);
};

}  // namespace engine
