// The car's timers run on scaled time, so a paused game holds them; a failed destination query keeps the
// destination it had.
#include "gameplay/car_ai.hpp"

#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "gameplay/random_destroy.hpp"
#include "gameplay/scene_templates.hpp"

namespace gameplay {
namespace {

// Runs the car on two counters that update() advances by the frame time. One leads to a new
// destination; the other, which moves only while RandomDestroy::canDestroy is set, leads to
// burning. A tap and the timed path share their ending: showFire(), then a delayed Destroy()
// called by its registered name.
constexpr float kRoamRadius = 300;
constexpr int kRoadAreaMask = 1;
constexpr float kTappedDelay = 2;
constexpr float kTimedDelay = 5;

}  // namespace

void CarAI::start() {
    agent = getComponent<engine::NavMeshAgent>();
    NavTime = static_cast<float>(engine::Random::range(10, 19));
    agent->setDestination(RandomPosition());
    killTime = static_cast<float>(engine::Random::range(10, 30));
}

void CarAI::update() {
    if (myTime > NavTime) {
        agent->setDestination(RandomPosition());
        myTime = 0;
    } else {
        myTime += engine::Time::deltaTime();
    }
    if (!RandomDestroy::canDestroy) return;
    if (myKillTime > killTime) {
        // myKillTime is not reset, so while canDestroy stays set this branch runs again each frame
        // until the car is gone; showFire() and Destroy() have to bear repeated calls.
        showFire();
        invoke("Destroy", kTimedDelay);
    } else {
        myKillTime += engine::Time::deltaTime();
    }
}

engine::Vector3 CarAI::RandomPosition() {
    engine::Vector3 randomDirection =
        engine::Random::insideUnitSphere() * kRoamRadius + transform().position();
    // The random point lies in a sphere around the car, so it can be above or beside the road; the
    // query moves it onto the mesh.
    engine::NavMeshHit hit;
    if (engine::NavMesh::samplePosition(randomDirection, hit, kRoamRadius, kRoadAreaMask))
        return hit.position;
    engine::NavMeshAgent* own = agent.get();
    return own && own->hasPath() ? own->destination() : transform().position();
}

void CarAI::onPointerClick(engine::PointerEventData&) {
    showFire();
    invoke("Destroy", kTappedDelay);
}

void CarAI::onSelect(engine::PointerEventData&) {
    agent->isStopped = true;
}

void CarAI::onDeselect(engine::PointerEventData&) {
    agent->isStopped = false;
}

void CarAI::Destroy() {
    if (leftBehind_) return;
    leftBehind_ = true;
    // The copy is placed by this car's transform, so it is made before the car is destroyed.
    copyAt(destroy, transform(), *this, "destroy");
    engine::destroy(gameObject());
}

void CarAI::showFire() {
    // Burning repeats every frame once the kill time is past: a destroyed fire is reported the first time.
    if (fire.id() && !fire.get()) {
        if (!fireWarned_) liveTemplate(fire, *this, "fire");
        fireWarned_ = true;
        return;
    }
    fire->setActive(true);
}

void CarAI::describe(engine::TypeInfo<CarAI>& t) {
    t.field("fire", &CarAI::fire).field("destroy", &CarAI::destroy).method("Destroy", &CarAI::Destroy);
}

}  // namespace gameplay
