// CarAI: a car that drives itself over the navigation mesh to a random destination, picking a new one every
// NavTime seconds; it stands while it is selected (tapped, or gazed at), and it burns and is destroyed when
// tapped or, while timed destruction is on, once it has driven for killTime seconds.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/vector.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class CarAI : public engine::Behaviour,
              public engine::IPointerClickHandler,
              public engine::ISelectHandler,
              public engine::IDeselectHandler {
public:
    engine::Ref<engine::GameObject> fire;     // the car's fire effect, shown when it starts burning
    engine::Ref<engine::GameObject> destroy;  // template of what is left behind

    void start() override;
    void update() override;
    void onPointerClick(engine::PointerEventData& data) override;
    void onSelect(engine::PointerEventData& data) override;
    void onDeselect(engine::PointerEventData& data) override;

    void Destroy();
    engine::Vector3 RandomPosition();

    // The intervals drawn at start and the counters toward them.
    float navTimeDrawn() const { return NavTime; }
    float killTimeDrawn() const { return killTime; }
    float sinceDestination() const { return myTime; }
    float drivenTowardKill() const { return myKillTime; }

    static void describe(engine::TypeInfo<CarAI>& t);

private:
    void showFire();

    engine::Ref<engine::NavMeshAgent> agent;
    float NavTime = 0;
    float myTime = 0;
    float killTime = 0;
    float myKillTime = 0;
    bool fireWarned_ = false;  // a destroyed fire effect is reported once, not every frame
    bool leftBehind_ = false;  // a second Destroy due in the same frame leaves no second copy
};

}  // namespace gameplay
