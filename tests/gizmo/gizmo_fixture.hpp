// A headless rig for the gizmo tests: a main camera carrying the controller, a target in front of it, and
// helpers to aim the pointer at a gizmo-space point, sample input without running a frame, and collect
// what one drawing step emits.
#pragma once

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/immediate.hpp"
#include "engine/testing/world.hpp"
#include "gizmo/cur_vectors.hpp"
#include "gizmo/gizmo_types.hpp"
#include "gizmo/state_pattern_gizmo.hpp"
#include "tests/math/expect.hpp"

namespace gizmo::test {

using engine::Color;
using engine::KeyCode;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using M = StatePatternGizmo::MOVETYPE;

inline ::testing::AssertionResult near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (Vector3::distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

inline ::testing::AssertionResult near(Color actual, Color expected, float tolerance = 1e-6f) {
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

inline bool finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
inline const Color kSelected{1, 1, 0, 0.5f};

class GizmoRig : public ::testing::Test {
protected:
    GizmoRig() {
        registerGizmoTypes();
        CurVectors::uForward = CurVectors::rForward = CurVectors::fForward = Vector3::zero();
        world.enableRendering();
    }

    // The controller finds the main camera when it is created, so the camera comes first.
    static engine::Camera& mainCamera(engine::GameObject& o) {
        o.setTag("MainCamera");
        o.transform().setPosition({4, 5, -10});
        o.transform().lookAt({0, 0, 0});
        return o.addComponent<engine::Camera>();
    }

    // Starts the controller on the camera and selects `target` the way a click does.
    void startAndSelect() {
        world.frames(1);
        gizmo.Item = &target;
        gizmo.setTransform();
        gizmo.ObjectSelected = true;
    }

    // The world point of a gizmo-space point under the controller's current gizmo-space matrix.
    Vector3 worldOf(Vector3 gizmoPoint) const { return gizmo.rotationMatrix.multiplyPoint3x4(gizmoPoint); }
    // Queues the pointer over a world point; it takes effect at the next sample or frame.
    void pointAt(Vector3 worldPoint) {
        Vector3 pixel = camera.worldToScreenPoint(worldPoint);
        world.input().pushMouseMove({pixel.x, pixel.y});
    }
    void key(KeyCode k, bool down) { world.input().pushKey(k, down); }
    void button(int b, bool down) { world.input().pushMouseButton(b, down); }
    // Makes queued input this frame's input without running a frame.
    void sample() { world.input().beginFrame(); }
    // Puts every hit point where no handle is.
    void farAway() { gizmo.hitX = gizmo.hitY = gizmo.hitZ = {-5, -5, -5}; }
    // Button state and, when `moved`, pointer motion for the next drawing step.
    void input(bool held, bool moved) {
        static float x = 100;
        if (moved) world.input().pushMouseMove({x += 3, 50});
        button(0, held);
        sample();
    }
    // One drawing step of the current state, as the camera would record it.
    std::vector<engine::ImmediateBatch> drawStep() {
        engine::Immediate::beginCollecting();
        gizmo.currentState->RenderState();
        return engine::Immediate::takeBatches();
    }
    const std::vector<engine::ImmediateBatch>& lastFrameBatches() {
        return world.renderer()->lastBatches(camera);
    }

    engine::testing::World world;
    engine::GameObject& cameraObject = world.create("Camera");
    engine::Camera& camera = mainCamera(cameraObject);
    StatePatternGizmo& gizmo = cameraObject.addComponent<StatePatternGizmo>();
    engine::GameObject& target = world.create("Target");
};

}  // namespace gizmo::test
