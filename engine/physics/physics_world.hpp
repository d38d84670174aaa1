// The physics world: a frame system that owns the Bullet world, keeps it in step with the scene's colliders
// and bodies, steps it on fixed sub-steps of scaled time, and reports contacts after each step.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine_context.hpp"
#include "engine/core/frame_system.hpp"
#include "engine/core/layers.hpp"
#include "engine/physics/physics.hpp"

namespace engine {

class Collider;

class PhysicsWorld : public FrameSystem {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    // Becomes the context's physics world (the one colliders join and queries ask) until destroyed, taking
    // in the live colliders of the running scene. Made by `context.emplace<PhysicsWorld>()`, it also
    // steps in the runtime's frame.
    explicit PhysicsWorld(EngineContext& context);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current runtime's physics world, or nullptr.
    static PhysicsWorld* current();

    // Sub-steps one frame may run; time beyond them is dropped so a slow frame cannot snowball.
    int maxSubSteps = 5;

    void physicsStep(float deltaTime) override;
    void sceneChanged(Scene& scene) override;

    Vector3 gravity() const;
    void setGravity(Vector3 g);
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    // The layers that collide with `layer`.
    LayerMask collisionMask(int layer) const;

    bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggers triggers);
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                       QueryTriggers triggers);

    // From the components: a collider became live or stopped being live; a body appeared or went.
    void colliderEnabled(Collider& collider);
    void colliderDisabled(Collider& collider);
    void bodiesChanged();

    struct Impl;
    // For the physics folder's own files (vehicles); Impl is incomplete everywhere else.
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    EngineContext& context_;
};

}  // namespace engine
