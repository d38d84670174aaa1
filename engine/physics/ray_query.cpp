// Ray casts. The broadphase finds the objects whose bounds the ray crosses; each collider is then tested on
// its own: boxes, spheres and capsules exactly, triangle meshes by Bullet on the part of the ray inside them.
// Before that the world catches up with the scene without walking every collider: the transforms that moved,
// and the fields of the colliders where the ray goes.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/game_object.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/physics_world_impl.hpp"
#include "engine/physics/detail/ray_shapes.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"

namespace engine {
namespace {

// The part [enter, exit] of the ray (origin, dir) within [0, limit] that lies inside the box; false if none.
bool clipToBox(const btVector3& origin, const btVector3& dir, const btVector3& mn, const btVector3& mx,
               float limit, float& enter, float& exit) {
    // Each axis narrows the interval to where the ray lies between that axis's two planes. From x
    // = -5 along +x, a box from -1 to 1 gives 4 and 6. Starting enter at 0 means a ray that begins
    // inside the box enters at once.
    enter = 0;
    exit = limit;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these planes never crosses them: it lies between them all the way or
        // misses the box. This also avoids dividing by almost zero.
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < mn[i] || origin[i] > mx[i]) return false;
            continue;
        }
        float t0 = (mn[i] - origin[i]) / dir[i];
        float t1 = (mx[i] - origin[i]) / dir[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    return true;
}

// Keeps the nearest hit Bullet reports for one mesh, with its triangle index and its normal turned
// into world space.
struct SingleHit : btCollisionWorld::RayResultCallback {
    btVector3 normal;
    int triangle = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // The value returned tells Bullet how much of the ray still matters, so triangles beyond
        // the best hit can be passed over.
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};

Vector3 toVec(const btVector3& v) {
    return fromBt(v);
}

// The triangle's own normal and the texture coordinate at the hit, from barycentric weights.
void meshDetails(const ColliderEntry& e, const btTransform& pose, const Ray& ray, RaycastHit& hit) {
    const ColliderShape3D& s = *e.shape;
    // Triangle 4 uses index entries 12, 13 and 14. An index outside the list leaves the normal
    // from the ray test in place.
    std::size_t first = static_cast<std::size_t>(hit.triangleIndex) * 3;
    if (hit.triangleIndex < 0 || first + 2 >= s.indices.size()) return;
    Vector3 corner[3];
    int index[3];
    for (int k = 0; k < 3; ++k) {
        index[k] = s.indices[first + static_cast<std::size_t>(k)];
        const float* v = &s.vertices[static_cast<std::size_t>(index[k]) * 3];
        corner[k] = toVec(pose * btVector3(v[0], v[1], v[2]));
    }
    Vector3 e1 = corner[1] - corner[0], e2 = corner[2] - corner[0], p = hit.point - corner[0];
    Vector3 n = Vector3::cross(e1, e2).normalized();
    // The face normal is turned to oppose the ray. A triangle without area has no normal of its
    // own and keeps the one already in hit.
    if (!(n == Vector3::zero())) hit.normal = Vector3::dot(n, ray.direction) > 0 ? -n : n;
    // Solves p = w1 * e1 + w2 * e2 by dot products. With e1 = (2, 0, 0), e2 = (0, 2, 0) and p =
    // (1, 0.5, 0), d11 and d22 are 4, d12 is 0, dp1 is 2 and dp2 is 1, so w1 = 0.5, w2 = 0.25 and
    // w0 = 0.25.
    float d11 = Vector3::dot(e1, e1), d12 = Vector3::dot(e1, e2), d22 = Vector3::dot(e2, e2);
    float dp1 = Vector3::dot(p, e1), dp2 = Vector3::dot(p, e2);
    float denominator = d11 * d22 - d12 * d12;
    const Mesh* mesh = s.mesh.get();
    // The shape's vertex indices also pick the texture coordinates, so the mesh must have one per
    // vertex. Otherwise, or for a triangle without area, textureCoord is not set.
    if (std::fabs(denominator) < 1e-20f || !mesh || mesh->uv.size() != mesh->vertices.size()) return;
    float w1 = (d22 * dp1 - d12 * dp2) / denominator;
    float w2 = (d11 * dp2 - d12 * dp1) / denominator;
    float w0 = 1 - w1 - w2;
    hit.textureCoord = mesh->uv[static_cast<std::size_t>(index[0])] * w0 +
                       mesh->uv[static_cast<std::size_t>(index[1])] * w1 +
                       mesh->uv[static_cast<std::size_t>(index[2])] * w2;
}

// A broadphase walk along the ray that hands each collider entry whose object's bounds it crosses to `visit`.
template <class Visit>
class BoundsWalk : public btBroadphaseRayCallback {
public:
    BoundsWalk(const btVector3& dir, float length, Visit visit) : visit_(std::move(visit)) {
        for (int i = 0; i < 3; ++i) {
            // Bullet's bounds test multiplies by the inverse direction, so a zero component gets a
            // huge finite inverse instead of a division by zero.
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The second user index says which type the user pointer has, and the cast must match it.
        if (o->getUserIndex2() == static_cast<int>(ObjectKind::Collider)) {
            visit_(*static_cast<ColliderEntry*>(o->getUserPointer()));
        } else {
            // A body is one object in the broadphase for all its solids, so each of them is
            // visited even if the ray crosses only their common bounds.
            for (ColliderEntry* e : static_cast<BodyEntry*>(o->getUserPointer())->solids) visit_(*e);
        }
        return true;
    }

private:
    Visit visit_;
};

template <class Visit>
void walkBounds(btBroadphaseInterface& broadphase, const Ray& ray, float length, Visit visit) {
    btVector3 from = toBt(ray.origin), dir = toBt(ray.direction);
    BoundsWalk<Visit> walk(dir, length, std::move(visit));
    broadphase.rayTest(from, from + dir * length, walk);
}

// Where the ray leaves everything in the world, so an endless ray has a finite, precise end; false when it
// misses the world's bounds altogether.
bool worldExit(btBroadphaseInterface& broadphase, const Ray& ray, float maxDistance, float& exit) {
    btVector3 mn, mx;
    broadphase.getBroadphaseAabb(mn, mx);
    float enter;
    // A large finite number stands for an endless ray, which keeps the clipping arithmetic finite.
    float limit = std::isfinite(maxDistance) ? maxDistance : BT_LARGE_FLOAT;
    return clipToBox(toBt(ray.origin), toBt(ray.direction), mn, mx, limit, enter, exit);
}

// Tests candidates one by one and gathers the accepted hits. limit_ is how far along the ray a
// test still looks, and it shrinks as nearer hits are found in nearest-only mode; maxDistance_ is
// the caller's bound and stays fixed.
class RayCollector {
public:
    RayCollector(const Ray& ray, float length, float maxDistance, LayerMask mask, QueryTriggers triggers,
                 bool nearestOnly, std::vector<RaycastHit>& hits)
        : ray_(ray),
          origin_(toBt(ray.origin)),
          dir_(toBt(ray.direction)),
          limit_(length),
          maxDistance_(maxDistance),
          mask_(mask),
          triggers_(triggers),
          nearestOnly_(nearestOnly),
          hits_(hits) {}

    void test(ColliderEntry& e) {
        Collider* c = e.collider.get();
        if (!c || e.detached || !e.shape) return;
        if (!Layers::contains(mask_, c->gameObject().layer())) return;
        if (e.trigger && triggers_ == QueryTriggers::Ignore) return;
        btTransform pose = e.worldPose();
        RaycastHit hit;
        if (!(e.desc.shape == ColliderShape::Mesh ? testMesh(e, pose, hit) : testPrimitive(e, pose, hit)))
            return;
        // The point must be set before meshDetails, which measures its weights from it.
        hit.point = ray_.getPoint(hit.distance);
        hit.collider = c;
        hit.gameObject = &c->gameObject();
        if (e.desc.shape == ColliderShape::Mesh) meshDetails(e, pose, ray_, hit);
        if (hit.distance > maxDistance_) return;
        if (nearestOnly_) {
            // In this mode the list holds at most one hit, and at equal distances the one found
            // first stays.
            if (!hits_.empty() && hits_.front().distance <= hit.distance) return;
            hits_.assign(1, hit);
            // Farther objects need not be tested at all.
            limit_ = std::min(limit_, hit.distance + 0.02f);
        } else {
            hits_.push_back(hit);
        }
    }

private:
    bool testPrimitive(const ColliderEntry& e, const btTransform& pose, RaycastHit& hit) const {
        const ColliderShape3D& s = *e.shape;
        ShapeRayHit found;
        bool met = false;
        switch (e.desc.shape) {
            case ColliderShape::Box:
                met = rayBox(pose, s.halfExtents, ray_, limit_, found);
                break;
            case ColliderShape::Sphere:
                met = raySphere(fromBt(pose.getOrigin()), s.radius, ray_, limit_, found);
                break;
            case ColliderShape::Capsule:
                met = rayCapsule(pose, s.axis, s.halfStraight, s.radius, ray_, limit_, found);
                break;
            // Meshes do not come this way, as test sends them to testMesh.
            case ColliderShape::Mesh:
                break;
        }
        if (!met) return false;
        hit.distance = static_cast<float>(found.distance);
        hit.normal = found.normal;
        return true;
    }

    // Triangles go to Bullet's exact triangle ray test, on the stretch of ray inside the mesh's bounds.
    bool testMesh(const ColliderEntry& e, const btTransform& pose, RaycastHit& hit) const {
        btVector3 mn, mx;
        e.shape->shape->getAabb(pose, mn, mx);
        // The bounds are widened a little so that a surface lying right on them, such as a flat
        // floor, falls within the tested stretch and not at its very end.
        btVector3 pad(0.01f, 0.01f, 0.01f);
        float enter, exit;
        if (!clipToBox(origin_, dir_, mn - pad, mx + pad, limit_, enter, exit)) return false;
        btVector3 from = origin_ + dir_ * enter, to = origin_ + dir_ * exit;
        // A stretch shorter than a millionth of a unit is too short to give a usable direction.
        if ((to - from).length2() < 1e-12f) return false;
        SingleHit result;
        // Back faces are filtered out, so a triangle is hit only from its front, and a ray from
        // inside a closed mesh with outward faces leaves it without a hit.
        result.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest |
                         btTriangleRaycastCallback::kF_FilterBackfaces;
        btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
        btCollisionWorld::rayTestSingle(fromT, toT, e.object.get(), e.shape->shape.get(), pose, result);
        if (!result.hasHit()) return false;
        // The fraction is of the clipped stretch, not of the whole ray: with enter 4, exit 6 and a
        // fraction of 0.25 the distance is 4.5.
        hit.distance = enter + result.m_closestHitFraction * (exit - enter);
        hit.normal = toVec(result.normal).normalized();
        hit.triangleIndex = result.triangle;
        return true;
    }

    Ray ray_;
    btVector3 origin_, dir_;
    float limit_, maxDistance_;
    LayerMask mask_;
    QueryTriggers triggers_;
    bool nearestOnly_;
    std::vector<RaycastHit>& hits_;
};

}  // namespace

void PhysicsWorld::Impl::raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers,
                                 bool nearestOnly, std::vector<RaycastHit>& hits) {
    if (!ray.origin.isFinite() || !ray.direction.isFinite() || ray.direction == Vector3::zero()) return;
    // Infinity is a valid distance, but NaN has to be stopped here, since worldExit would take it
    // for an endless ray.
    if (std::isnan(maxDistance) || maxDistance < 0) return;
    // A full sync is needed when colliders or bodies came or went; otherwise following the moved
    // transforms is enough, which keeps repeated casts cheap.
    if (structureDirty || !runtime)
        sync();
    else
        syncMoved();
    float exit;
    if (!worldExit(broadphase, ray, maxDistance, exit)) return;
    // Colliders' own fields are compared at every step; a query compares those of the colliders whose bounds
    // its ray crosses, all of them before any is tested, as a changed shape changes the broadphase.
    std::vector<ColliderEntry*>& along = rayCandidates;
    // The list is a member reused by each cast to save allocations, so nothing that runs while it
    // is in use may start another cast.
    along.clear();
    walkBounds(broadphase, ray, exit, [&](ColliderEntry& e) { along.push_back(&e); });
    for (ColliderEntry* e : along) syncCollider(*e);
    // Syncing a collider can leave its body dirty, so bodies are rebuilt before any pose is read
    // for the tests.
    for (auto& b : bodies)
        if (b->dirty) rebuildBody(*b);
    // Measured again because the updates above may have changed the world's bounds, and the old
    // exit could cut the ray short.
    if (!worldExit(broadphase, ray, maxDistance, exit)) return;
    RayCollector collector(ray, exit, maxDistance, mask, triggers, nearestOnly, hits);
    for (ColliderEntry* e : along) collector.test(*e);
    // The broadphase hands out entries in no order of distance, so the full list is sorted nearest
    // first.
    if (!nearestOnly)
        std::sort(hits.begin(), hits.end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    impl_->raycast(ray, maxDistance, mask, triggers, true, hits);
    // On a miss the caller's hit stays as it was.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    impl_->raycast(ray, maxDistance, mask, triggers, false, hits);
    return hits;
}

std::optional<RaycastHit> Physics::raycastFromScreen(Vector2 pixel, LayerMask mask, const Camera* camera) {
    // The main camera stands in when none is given; with neither there is no ray to cast and so no
    // hit.
    if (!camera) camera = Camera::main();
    if (!camera) return std::nullopt;
    Ray ray = camera->screenPointToRay({pixel.x, pixel.y, 0});
    RaycastHit hit;
    // The far clip distance bounds the cast, measured along the ray from its origin.
    if (!raycast(ray, hit, camera->farClipPlane, mask)) return std::nullopt;
    return hit;
}

}  // namespace engine
