// What the null backend records of a camera's image: the sun's shadow pass with its casters, only when a
// directional light casts and the player's switch allows it; the sky and fog from the scene's settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/render/null/null_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/renderers.hpp"
#include "engine/testing/world.hpp"

namespace engine::testing {
namespace {

class RenderPlans : public ::testing::Test {
protected:
    RenderPlans() {
        world_.enableRendering();
        GameObject& eye = world_.create("Camera");
        eye.transform().setPosition({0, 5, -10});
        eye.transform().setEulerAngles({20, 0, 0});
        camera_ = &eye.addComponent<Camera>();
        GameObject& sun = world_.create("Sun");
        sun.transform().setEulerAngles({50, -30, 0});
        sun_ = &sun.addComponent<Light>();
        near_ = &box({0, 0.5f, 0});
        far_ = &box({0, 0.5f, 900});
    }
    MeshRenderer& box(Vector3 at) {
        GameObject& object = world_.create("Box");
        object.transform().setPosition(at);
        object.addComponent<MeshFilter>().mesh = Mesh::cube();
        auto& renderer = object.addComponent<MeshRenderer>();
        renderer.setSharedMaterial(std::make_shared<Material>(Shader::find("Standard")));
        return renderer;
    }
    const CameraPlan& frame() {
        world_.advance(1.0 / 60);
        const CameraPlan* plan = world_.renderer()->lastPlan(*camera_);
        EXPECT_TRUE(plan);
        return *plan;
    }
    static bool has(const std::vector<ObjectId>& ids, const Object& object) {
        return std::find(ids.begin(), ids.end(), object.id()) != ids.end();
    }

    World world_;
    Camera* camera_;
    Light* sun_;
    MeshRenderer *near_, *far_;
};

TEST_F(RenderPlans, TheSunCastsFromWhatReachesItsBox) {
    const CameraPlan& plan = frame();
    ASSERT_TRUE(plan.shadow);
    EXPECT_EQ(plan.shadow->light, sun_->id());
    EXPECT_TRUE(has(plan.shadow->casters, *near_));
    EXPECT_FALSE(has(plan.shadow->casters, *far_)) << "beyond the shadow distance";
    EXPECT_TRUE(has(plan.visible, *near_));
    // The near box lies inside the map: its centre lands within -1..1 of the light's clip space.
    const Vector3 p = plan.shadow->lightViewProjection.multiplyPoint({0, 0.5f, 0});
    EXPECT_LT(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}), 1.0f);
}

TEST_F(RenderPlans, OnlyCastersWhoseShadowsCanFallIntoViewAreDrawnIntoTheMap) {
    const Vector3 sunward = -sun_->transform().forward();
    struct Case {
        const char* name;
        Vector3 at;
        bool casts;
    };
    const Case cases[] = {
        // High above and behind the view, but its shadow falls on the ground in front of the camera.
        {"out of view, shadow in view", Vector3{0, 0, 10} + sunward * 20, true},
        // Behind the camera on the ground: its shadow stays behind the camera too.
        {"out of view, shadow out of view", {12, 0.5f, -14}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer& caster = box(c.at);
        const CameraPlan& plan = frame();
        ASSERT_TRUE(plan.shadow);
        EXPECT_FALSE(has(plan.visible, caster));
        const Vector3 p = plan.shadow->lightViewProjection.multiplyPoint(c.at);
        ASSERT_LT(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}), 1.0f) << "inside the map's box";
        EXPECT_EQ(has(plan.shadow->casters, caster), c.casts);
        caster.gameObject().setActive(false);
    }
}

TEST_F(RenderPlans, NoShadowPassWithoutACastingSun) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the light's own switch", [&] { sun_->shadows = false; }},
        {"the player's switch", [&] { world_.renderer()->setOptions({.shadows = false}); }},
        {"a point light only", [&] { sun_->type = LightType::Point; }},
        {"a spot light only", [&] { sun_->type = LightType::Spot; }},
        {"a disabled sun", [&] { sun_->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sun_->shadows = true;
        sun_->type = LightType::Directional;
        sun_->setEnabled(true);
        world_.renderer()->setOptions({});
        ASSERT_TRUE(frame().shadow);
        c.change();
        EXPECT_FALSE(frame().shadow);
        EXPECT_TRUE(has(frame().visible, *near_)) << "the scene is still drawn";
    }
}

TEST_F(RenderPlans, SkyAndFogComeFromTheCameraAndTheScenesSettings) {
    EXPECT_FALSE(frame().sky);
    EXPECT_FALSE(frame().fog);
    camera_->clearFlags = CameraClearFlags::Skybox;
    camera_->backgroundColor = Color::white();
    auto& settings = world_.create("Look").addComponent<RenderSettings>();
    settings.fog = true;
    settings.fogStart = 10;
    settings.fogEnd = 90;
    const CameraPlan& plan = frame();
    EXPECT_TRUE(plan.sky);
    EXPECT_EQ(plan.horizonColor, Color::white());
    EXPECT_TRUE(plan.fog);
    EXPECT_FLOAT_EQ(plan.fogEnd, 90);
    settings.fogEnd = 5;  // ends before it starts: no fog rather than a division by nothing
    EXPECT_FALSE(frame().fog);
}

}  // namespace
}  // namespace engine::testing
