// A headless world with a physics world added, and small builders for the objects the physics tests use.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/type_registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/testing/world.hpp"

namespace engine::testing {

// Writes each contact callback as "TriggerEnter <other's tag>" and keeps the last collision's details.
class ContactLog : public Behaviour {
public:
    std::vector<std::string> events;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
    std::string otherName;
    bool otherAlive = true;

    void onTriggerEnter(Collider& other) override { note("TriggerEnter", other); }
    void onTriggerExit(Collider& other) override { note("TriggerExit", other); }
    void onCollisionEnter(Collision& c) override {
        note("CollisionEnter", c.collider);
        relativeVelocity = c.relativeVelocity;
        contacts = c.contacts;
    }
    void onCollisionExit(Collision& c) override { note("CollisionExit", c.collider); }

private:
    void note(const std::string& what, Collider& other) {
        events.push_back(what + " " + other.gameObject().tag());
        otherName = other.gameObject().name();
        otherAlive = other.alive();
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { registerPhysicsTypes(); }

    GameObject& box(const std::string& name, Vector3 position, Vector3 size = Vector3::one(),
                    const std::string& tag = "Untagged") {
        GameObject& o = world.create(name);
        o.setTag(tag);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }

    // A body falling from `position` (or, with gravity off, drifting at the velocity it is given).
    Rigidbody& body(GameObject& o, bool useGravity = true) {
        auto& r = o.addComponent<Rigidbody>();
        r.useGravity = useGravity;
        return r;
    }

    World world;
    PhysicsWorld& physics = world.context().emplace<PhysicsWorld>();
};

}  // namespace engine::testing
