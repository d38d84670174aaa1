// The indicator's blink: each phase schedules the other, so one call of onlight blinks for good.
#include "gameplay/car_indicators.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/store/settings_store.hpp"
#include "gameplay/progress_keys.hpp"

namespace gameplay {

void CarIndicators::start() {
    engine::SettingsStore::current().setInt(kButtonValueKey, 0);
}

void CarIndicators::onlight() {
    lightON->setActive(true);
    invoke("offLight", 1);
}

void CarIndicators::offLight() {
    lightON->setActive(false);
    invoke("onlight", 1);
}

void CarIndicators::ClickBtn() {
    lightON->setActive(true);
}

void CarIndicators::describe(engine::TypeInfo<CarIndicators>& t) {
    t.field("lightON", &CarIndicators::lightON)
        .method("onlight", &CarIndicators::onlight)
        .method("offLight", &CarIndicators::offLight)
        .method("ClickBtn", &CarIndicators::ClickBtn);
}

}  // namespace gameplay
