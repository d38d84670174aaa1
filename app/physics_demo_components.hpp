// Components of the physics demo scene: a zone that shows a label while anything is inside it, shapes that
// log their name when clicked, and agents that wander between random points of the navigation mesh.
#pragma once

#include "engine/core/type_registry.hpp"
#include "engine/ui/pointer_events.hpp"

namespace app {

class TriggerIndicator : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> indicator;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    static void describe(engine::TypeInfo<TriggerIndicator>& t) {
        t.field("indicator", &TriggerIndicator::indicator);
    }

private:
    int inside_ = 0;
};

class ClickLogger : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    void onPointerClick(engine::PointerEventData& data) override;
    static void describe(engine::TypeInfo<ClickLogger>&) {}
};

class Wanderer : public engine::Behaviour {
public:
    float radius = 8;    // how far from its current place the next destination may be
    float interval = 4;  // seconds between destinations

    void start() override;
    void update() override;

    static void describe(engine::TypeInfo<Wanderer>& t) {
        t.field("radius", &Wanderer::radius).field("interval", &Wanderer::interval);
    }

private:
    void pickDestination();
    float sinceLast_ = 0;
};

void registerDemoTypes();

}  // namespace app
