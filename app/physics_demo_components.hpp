// Components of the physics demo scene: a zone that shows a label while anything is inside it, and shapes
// that log their name when clicked. Its wandering toy cars are the gameplay's AI cars.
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

void registerDemoTypes();

}  // namespace app
