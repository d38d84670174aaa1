// LoadingPanel: the loading panel's bar. It starts full and drains by a tenth a second while the panel is
// up, so it stands near half when the gameplay scene takes over 5 seconds later.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/slider.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace frontend {

class LoadingPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> loadingSlider;

    void update() override;

    float secondsLeft() const { return totalSliderTime; }

    static void describe(engine::TypeInfo<LoadingPanel>& t);

private:
    float totalSliderTime = 10;
};

}  // namespace frontend
