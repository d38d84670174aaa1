// A headless world with physics and a large flat ground, a builder for a test car, and key helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/type_registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/testing/world.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/vehicle_types.hpp"

namespace vehicle::testing {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;

class VehicleTest : public ::testing::Test {
protected:
    static constexpr float kWheelRadius = 0.4f;

    VehicleTest() {
        engine::registerPhysicsTypes();
        registerVehicleTypes();
        GameObject& ground = world.create("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().size = {1000, 1, 1000};
    }
    // The control mode is static: every test starts from the default.
    ~VehicleTest() override { CarController::setControlMode(ControlMode::Buttons); }

    // A one-tonne car whose wheels just touch the ground, facing `yaw` degrees clockwise from +z.
    CarController& makeCar(const std::string& name = "Car", Vector3 at = {0, 0.75f, 0}, float yaw = 0) {
        GameObject& car = world.create(name);
        car.transform().setPosition(at);
        car.transform().setRotation(engine::Quaternion::euler(0, yaw, 0));
        car.addComponent<engine::BoxCollider>().size = {1.8f, 0.6f, 4};
        auto& controller = car.addComponent<CarController>();
        car.getComponent<engine::Rigidbody>()->mass = 1000;
        const Vector3 spots[] = {
            {-0.8f, -0.35f, 1.3f}, {0.8f, -0.35f, 1.3f}, {-0.8f, -0.35f, -1.3f}, {0.8f, -0.35f, -1.3f}};
        for (Vector3 spot : spots) {
            GameObject& wheel = world.create("Wheel", &car.transform());
            wheel.transform().setLocalPosition(spot);
            controller.wheels.push_back(engine::Ref<GameObject>(wheel));
        }
        controller.wheelRadius = kWheelRadius;
        return controller;
    }

    void hold(KeyCode key) { world.script().key(key, true); }
    void letGo(KeyCode key) { world.script().key(key, false); }
    static Vector3 positionOf(const CarController& car) { return car.transform().position(); }
    static engine::Rigidbody& bodyOf(CarController& car) { return *car.getComponent<engine::Rigidbody>(); }

    engine::testing::World world;
    engine::PhysicsWorld& physics = world.context().emplace<engine::PhysicsWorld>();
};

}  // namespace vehicle::testing
