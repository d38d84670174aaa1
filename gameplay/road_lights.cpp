// The light's single pass, each phase scheduled by name from the one before.
#include "gameplay/road_lights.hpp"

#include "engine/core/type_registry.hpp"

namespace gameplay {

// All four objects are set in every phase, so the result does not depend on how the scene was
// saved or on the phase before.
void RoadLights::start() {
    redLight->setActive(true);
    yellowLight->setActive(false);
    greenLight->setActive(false);
    hurdle->setActive(true);
    invoke("OnYellowLight", 10);
}

// Runs 10 s after start and keeps the hurdle up, so the road opens only at 14 s.
void RoadLights::OnYellowLight() {
    redLight->setActive(false);
    yellowLight->setActive(true);
    greenLight->setActive(false);
    hurdle->setActive(true);
    invoke("OnGreenLight", 4);
}

// Schedules nothing further, which is what makes green the final phase.
void RoadLights::OnGreenLight() {
    redLight->setActive(false);
    yellowLight->setActive(false);
    greenLight->setActive(true);
    hurdle->setActive(false);
}

void RoadLights::describe(engine::TypeInfo<RoadLights>& t) {
    t.field("redLight", &RoadLights::redLight)
        .field("yellowLight", &RoadLights::yellowLight)
        .field("greenLight", &RoadLights::greenLight)
        .field("hurdle", &RoadLights::hurdle)
        .method("OnYellowLight", &RoadLights::OnYellowLight)
        .method("OnGreenLight", &RoadLights::OnGreenLight);
}

}  // namespace gameplay
