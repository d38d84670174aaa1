// A headless world with physics for the editing tests: a main camera looking down +z from the origin, shapes
// with colliders placed in front of it, and helpers to press keys and buttons over a world point.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "editing/editing_types.hpp"
#include "engine/core/layers.hpp"
#include "engine/input/key_code.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderers.hpp"
#include "engine/render/shader.hpp"
#include "engine/testing/world.hpp"
#include "gizmo/gizmo_types.hpp"

namespace editing::test {

using engine::Color;
using engine::GameObject;
using engine::KeyCode;
using engine::Quaternion;
using engine::Vector3;

constexpr int kShapeLayer = 8;

class EditingWorld : public ::testing::Test {
protected:
    EditingWorld() {
        engine::registerPhysicsTypes();
        gizmo::registerGizmoTypes();
        registerEditingTypes();
        cameraObject.setTag("MainCamera");
    }

    static std::shared_ptr<engine::Material> material(Color c) {
        auto m = std::make_shared<engine::Material>(engine::Shader::find("Standard"));
        m->setColor(c);
        return m;
    }

    // A unit box on the shape layer at `position`, with a renderer of its own material.
    GameObject& shape(const std::string& name, Vector3 position) {
        GameObject& o = world.create(name);
        o.setLayer(kShapeLayer);
        o.transform().setPosition(position);
        o.addComponent<engine::BoxCollider>();
        o.addComponent<engine::MeshRenderer>().setSharedMaterial(material(Color::white()));
        return o;
    }

    void pointAt(Vector3 worldPoint) {
        const Vector3 pixel = camera.worldToScreenPoint(worldPoint);
        world.input().pushMouseMove({pixel.x, pixel.y});
    }
    // Presses (or releases) the primary button over a world point and runs the frame that sees it.
    void button(bool down, Vector3 worldPoint) {
        pointAt(worldPoint);
        world.input().pushMouseButton(0, down);
        world.frames(1);
    }
    void tap(KeyCode key) {
        world.input().pushKey(key, true);
        world.frames(1);
        world.input().pushKey(key, false);
        world.frames(1);
    }

    engine::testing::World world;
    engine::PhysicsWorld& physics = world.context().emplace<engine::PhysicsWorld>();
    GameObject& cameraObject = world.create("Camera");
    engine::Camera& camera = cameraObject.addComponent<engine::Camera>();
};

}  // namespace editing::test
