// Counts down on scaled time and is never reset; the slider's range clamps what falls below it.
#include "frontend/loading_panel.hpp"

#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"

namespace frontend {

void LoadingPanel::update() {
    totalSliderTime -= engine::Time::deltaTime();
    loadingSlider->setValue(totalSliderTime * 0.1f);
}

void LoadingPanel::describe(engine::TypeInfo<LoadingPanel>& t) {
    t.field("loadingSlider", &LoadingPanel::loadingSlider);
}

}  // namespace frontend
