// The demo components use only engine facilities, so the demo scenes show the engine working on its own.
#include "app/physics_demo_components.hpp"

#include "app/immediate_triangle_demo.hpp"
#include "engine/core/log.hpp"

namespace app {

void TriggerIndicator::start() {
    indicator->setActive(inside_ > 0);
}

void TriggerIndicator::onTriggerEnter(engine::Collider&) {
    ++inside_;
    indicator->setActive(true);
}

void TriggerIndicator::onTriggerExit(engine::Collider&) {
    if (inside_ > 0) --inside_;
    indicator->setActive(inside_ > 0);
}

void ClickLogger::onPointerClick(engine::PointerEventData&) {
    engine::log::info("clicked \"" + gameObject().name() + "\"");
}

void registerDemoTypes() {
    auto& registry = engine::TypeRegistry::instance();
    registry.add<ImmediateTriangleDemo>("ImmediateTriangleDemo");
    registry.add<TriggerIndicator>("TriggerIndicator");
    registry.add<ClickLogger>("ClickLogger");
}

}  // namespace app
