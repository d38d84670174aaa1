// The demo components use only engine facilities, so the demo scenes show the engine working on its own.
#include "app/physics_demo_components.hpp"

#include "app/immediate_triangle_demo.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/nav/nav_mesh_agent.hpp"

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

void Wanderer::start() {
    pickDestination();
}

void Wanderer::update() {
    sinceLast_ += engine::Time::deltaTime();
    if (sinceLast_ >= interval) pickDestination();
}

void Wanderer::pickDestination() {
    sinceLast_ = 0;
    auto* agent = getComponent<engine::NavMeshAgent>();
    if (!agent) return;
    engine::Vector3 wish = transform().position() + engine::Random::insideUnitSphere() * radius;
    engine::NavMeshHit hit;
    if (engine::NavMesh::samplePosition(wish, hit, radius, -1)) agent->setDestination(hit.position);
}

void registerDemoTypes() {
    auto& registry = engine::TypeRegistry::instance();
    registry.add<ImmediateTriangleDemo>("ImmediateTriangleDemo");
    registry.add<TriggerIndicator>("TriggerIndicator");
    registry.add<ClickLogger>("ClickLogger");
    registry.add<Wanderer>("Wanderer");
}

}  // namespace app
