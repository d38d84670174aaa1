// A headless rig for the gaze tests: a physics world, a main camera at the origin looking along +z, boxes
// that carry an item and log the gaze events reaching them with their frame, and the system itself. The
// step is 1/64 s, so dwell times come out in whole frames.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/anim_types.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/testing/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/ui_types.hpp"
#include "gaze/gaze_types.hpp"
#include "gaze/vr_event_system.hpp"
#include "gaze/vr_interactive_item.hpp"

namespace GazeInput::test {

using engine::GameObject;
using engine::PointerEvent;
using engine::Vector3;

constexpr float kStep = 1.0f / 64;

class EventLog : public engine::Behaviour,
                 public engine::ISelectHandler,
                 public engine::IDeselectHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
public:
    struct Entry {
        PointerEvent kind;
        std::int64_t frame;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    std::vector<Entry> entries;
    std::function<void(EventLog&)> onClick;

    void onSelect(engine::PointerEventData&) override { note(PointerEvent::Select); }
    void onDeselect(engine::PointerEventData&) override { note(PointerEvent::Deselect); }
    void onPointerDown(engine::PointerEventData&) override { note(PointerEvent::PointerDown); }
    void onPointerUp(engine::PointerEventData&) override { note(PointerEvent::PointerUp); }
    void onPointerClick(engine::PointerEventData&) override {
        note(PointerEvent::PointerClick);
        if (onClick) onClick(*this);
    }

    // The events from `frame` on.
    std::vector<Entry> since(std::int64_t frame) const {
        std::vector<Entry> out;
        for (const Entry& e : entries)
            if (e.frame >= frame) out.push_back(e);
        return out;
    }
    int count(PointerEvent kind) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind;
        return n;
    }
    std::int64_t firstFrame(PointerEvent kind) const {
        for (const Entry& e : entries)
            if (e.kind == kind) return e.frame;
        return -1;
    }

    static void describe(engine::TypeInfo<EventLog>&) {}

private:
    void note(PointerEvent kind) { entries.push_back({kind, engine::Time::frameCount()}); }
};

inline void PrintTo(const EventLog::Entry& e, std::ostream* os) {
    for (const auto& [name, kind] : engine::enumNames(PointerEvent{}))
        if (kind == e.kind) *os << name << "@" << e.frame;
}

// One world with the rig in it; table tests make one per case.
struct GazeScene {
    GazeScene() : world(kStep) {
        engine::registerUiTypes();
        engine::registerPhysicsTypes();
        engine::registerAnimTypes();
        registerGazeTypes();
        engine::TypeRegistry::instance().add<EventLog>("EventLog");
        eye.setTag("MainCamera");
        eye.addComponent<engine::Camera>();
    }

    // A unit box at `at` that is a gaze target and logs what reaches it.
    EventLog& target(const std::string& name, Vector3 at) {
        GameObject& box = world.create(name);
        box.transform().setPosition(at);
        box.addComponent<VRInteractiveItem>();
        return box.addComponent<EventLog>();
    }

    // The system, with its settings made by `configure` before it first runs.
    VREventSystem& makeSystem(const std::function<void(VREventSystem&)>& configure = {}) {
        auto& system = world.create("Gaze").addComponent<VREventSystem>();
        if (configure) configure(system);
        return system;
    }

    void lookAt(Vector3 point) { eye.transform().lookAt(point); }
    std::int64_t frame() const { return engine::Time::frameCount(); }

    engine::testing::World world;
    engine::PhysicsWorld& physics = world.context().emplace<engine::PhysicsWorld>();
    GameObject& eye = world.create("Eye");
};

class GazeRig : public ::testing::Test, protected GazeScene {};

}  // namespace GazeInput::test
