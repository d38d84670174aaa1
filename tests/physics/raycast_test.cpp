// Ray casts: exact hits on large and flat boxes, layer masks across bits 0 and 31 (and the collision matrix
// on the same layers), texture coordinates on a mesh hit through a camera pixel, triggers, and colliders
// that follow their transforms.
#include <cmath>
#include <functional>

#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderers.hpp"
#include "physics_fixture.hpp"

namespace engine::testing {
namespace {

class Raycasts : public PhysicsTest {};

TEST_F(Raycasts, HitsBoxesExactlyOnTheirSurfaceIncludingFlatOnes) {
    struct Case {
        const char* name;
        Vector3 center, size, origin, direction;
        float distance;
        Vector3 normal;
    };
    const float diagonal = 4 * std::sqrt(2.0f);
    const Case cases[] = {
        {"large box from above",
         {0, -0.5f, 0},
         {1000, 1, 1000},
         {123.4f, 50, -321.7f},
         {0, -1, 0},
         50,
         {0, 1, 0}},
        {"large box from the side",
         {0, 0, 0},
         {1000, 1000, 1000},
         {-700, 3.3f, 1.7f},
         {1, 0, 0},
         200,
         {-1, 0, 0}},
        {"flat box from above", {0, 1, 0}, {4, 0, 4}, {0.3f, 5, 0.2f}, {0, -1, 0}, 4, {0, 1, 0}},
        {"flat box from below", {0, 1, 0}, {4, 0, 4}, {0.3f, -2, 0.2f}, {0, 1, 0}, 3, {0, -1, 0}},
        {"flat box at a slant", {0, 1, 0}, {4, 0, 4}, {0, 5, -4}, {0, -1, 1}, diagonal, {0, 1, 0}},
        {"upright flat box", {0, 0, 3}, {2, 2, 0}, {0.5f, 0.5f, -10}, {0, 0, 1}, 13, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = box("Box", c.center, c.size);
        Ray ray(c.origin, c.direction);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(ray, hit));
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(Vector3::distance(hit.point, ray.getPoint(c.distance)), 0, 1e-4f);
        EXPECT_NEAR(Vector3::distance(hit.normal, c.normal), 0, 1e-4f);
        EXPECT_EQ(hit.gameObject, &o);
        EXPECT_FALSE(Physics::raycast(ray, hit, c.distance - 0.01f)) << "beyond the maximum distance";
        destroyImmediate(o);
    }
}

TEST_F(Raycasts, HitsSpheresAndCapsulesOnTheirSurface) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        Vector3 origin, direction;
        float distance;
        Vector3 normal;
    };
    const Case cases[] = {
        {"sphere, scaled by its object",
         [](GameObject& o) {
             o.addComponent<SphereCollider>().radius = 1;
             o.transform().setLocalScale({1, 2, 1});
         },
         {-10, 0.5f, 0},
         {1, 0, 0},
         10 - std::sqrt(4 - 0.25f),
         {-std::sqrt(3.75f) / 2, 0.25f, 0}},
        {"upright capsule, on its side",
         [](GameObject& o) { o.addComponent<CapsuleCollider>(); },
         {-5, 0.4f, 0},
         {1, 0, 0},
         4.5f,
         {-1, 0, 0}},
        {"upright capsule, on its top cap",
         [](GameObject& o) { o.addComponent<CapsuleCollider>(); },
         {0, 10, 0},
         {0, -1, 0},
         9,
         {0, 1, 0}},
        {"capsule along x, on its end",
         [](GameObject& o) {
             auto& c = o.addComponent<CapsuleCollider>();
             c.direction = 0;
             c.height = 4;
         },
         {10, 0, 0},
         {-1, 0, 0},
         8,
         {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = world.create("Shape");
        c.add(o);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(Ray(c.origin, c.direction), hit));
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(Vector3::distance(hit.normal, c.normal.normalized()), 0, 1e-4f);
        EXPECT_FALSE(Physics::raycast(Ray(o.transform().position(), c.direction), hit))
            << "a ray from inside does not hit it";
        destroyImmediate(o);
    }
}

TEST_F(Raycasts, LayerMasksSelectObjectsOnLayerZeroAndLayerThirtyOne) {
    GameObject& near = box("Near", {0, 0, 5});
    near.setLayer(0);
    GameObject& far = box("Far", {0, 0, 10});
    far.setLayer(31);
    Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;

    ASSERT_TRUE(Physics::raycast(ray, hit, Physics::kInfinity, Layers::mask(31)));
    EXPECT_EQ(hit.gameObject, &far);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    ASSERT_TRUE(Physics::raycast(ray, hit, Physics::kInfinity, Layers::mask(0)));
    EXPECT_EQ(hit.gameObject, &near);
    EXPECT_FALSE(Physics::raycast(ray, hit, Physics::kInfinity, ~(Layers::mask(0) | Layers::mask(31))));

    auto all = Physics::raycastAll(ray);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject, &near);
    EXPECT_EQ(all[1].gameObject, &far);
}

TEST_F(Raycasts, CollisionMatrixSeparatesLayerThirtyOneFromLayerZeroOnly) {
    struct Case {
        int ignoredWith;  // the layer whose collisions with layer 0 are switched off
        bool fallsThrough;
    };
    for (Case c : {Case{31, true}, Case{30, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.ignoredWith);
        PhysicsWorld fresh{world.context()};  // its own matrix, all layers colliding
        world.runtime().removeSystem(physics);
        world.runtime().addSystem(fresh);
        if (c.ignoredWith >= 0) Physics::ignoreLayerCollision(0, c.ignoredWith);
        EXPECT_EQ(Physics::getIgnoreLayerCollision(31, 0), c.ignoredWith == 31);
        GameObject& ground = box("Ground", {0, -0.5f, 0}, {10, 1, 10});
        ground.setLayer(0);
        GameObject& crate = box("Crate", {0, 2, 0});
        crate.setLayer(31);
        body(crate);
        world.advance(1.5);
        EXPECT_EQ(crate.transform().position().y < 0, c.fallsThrough);
        destroyImmediate(ground);
        destroyImmediate(crate);
        world.runtime().removeSystem(fresh);
        world.runtime().addSystem(physics);
        world.context().provide(&physics);
    }
}

// A 1 x 1 quad on XY facing -z, with uv (0, 0) at its bottom-left corner and (1, 1) at its top-right.
std::shared_ptr<Mesh> quadMesh() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->triangles = {0, 3, 2, 0, 2, 1};
    m->markChanged();
    return m;
}

TEST_F(Raycasts, MeshHitThroughACameraPixelCarriesTriangleAndTextureCoordinate) {
    GameObject& screen = world.create("Screen");
    screen.transform().setPosition({1, 0.5f, 0});
    screen.transform().setLocalScale({2, 2, 1});
    screen.addComponent<MeshFilter>().mesh = quadMesh();
    screen.addComponent<MeshCollider>();
    GameObject& eye = world.create("Eye");
    eye.transform().setPosition({0.3f, 0.2f, -5});
    auto& camera = eye.addComponent<Camera>();

    struct Case {
        Vector2 uv;
        int triangle;
    };
    for (Case c : {Case{{0.25f, 0.75f}, 0}, Case{{0.9f, 0.1f}, 1}, Case{{0.5f, 0.3f}, 1}}) {
        Vector3 target = screen.transform().transformPoint({c.uv.x - 0.5f, c.uv.y - 0.5f, 0});
        Vector3 pixel = camera.worldToScreenPoint(target);
        auto hit = Physics::raycastFromScreen({pixel.x, pixel.y}, Layers::kEverything, &camera);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->gameObject, &screen);
        EXPECT_NEAR(hit->textureCoord.x, c.uv.x, 1e-3f);
        EXPECT_NEAR(hit->textureCoord.y, c.uv.y, 1e-3f);
        EXPECT_EQ(hit->triangleIndex, c.triangle);
        EXPECT_NEAR(Vector3::distance(hit->normal, {0, 0, -1}), 0, 1e-4f);
        EXPECT_NEAR(Vector3::distance(hit->point, target), 0, 1e-3f);
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast(Ray({1, 0.5f, 5}, {0, 0, -1}), hit)) << "its back face is not hit";
}

TEST_F(Raycasts, TriggersAreHitUnlessTheQueryIgnoresThem) {
    GameObject& zone = box("Zone", {0, 0, 5});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    GameObject& wall = box("Wall", {0, 0, 10});
    Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(ray, hit));
    EXPECT_EQ(hit.gameObject, &zone);
    ASSERT_TRUE(Physics::raycast(ray, hit, Physics::kInfinity, Layers::kEverything, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject, &wall);
    EXPECT_EQ(Physics::raycastAll(ray, Physics::kInfinity, Layers::kEverything, QueryTriggers::Ignore).size(),
              1u);
}

TEST_F(Raycasts, StaticColliderFollowsItsTransformAndFields) {
    GameObject& post = box("Post", {0, 0, 5});
    Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    world.frames(1);
    ASSERT_TRUE(Physics::raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    post.transform().setPosition({0, 0, 8});
    ASSERT_TRUE(Physics::raycast(ray, hit)) << "moved in this frame, before any step";
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);

    post.transform().setLocalScale({2, 2, 2});
    ASSERT_TRUE(Physics::raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);

    post.getComponent<BoxCollider>()->center = {0, 0, -1};
    ASSERT_TRUE(Physics::raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f) << "centre scaled by the object: 8 - 2 - 1";

    GameObject& holder = world.create("Holder");
    post.transform().setParent(&holder.transform());
    holder.transform().setPosition({0, 3, 0});
    EXPECT_FALSE(Physics::raycast(ray, hit)) << "moved with its parent";
    holder.transform().setPosition({0, 0, 0});
    EXPECT_TRUE(Physics::raycast(ray, hit)) << "moved back onto the ray, from where the ray does not pass";
}

TEST_F(Raycasts, ABodyMovedByItsTransformIsHitWhereItWentAtOnce) {
    GameObject& cart = world.create("Cart");
    cart.addComponent<Rigidbody>().isKinematic = true;
    GameObject& shell = world.create("Shell", &cart.transform());
    shell.addComponent<BoxCollider>();
    cart.transform().setPosition({5, 0, 5});
    world.frames(1);
    Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast(ray, hit));
    cart.transform().setPosition({0, 0, 5});
    ASSERT_TRUE(Physics::raycast(ray, hit));
    EXPECT_EQ(hit.gameObject, &shell);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
