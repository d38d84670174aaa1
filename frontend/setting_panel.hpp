// SettingPanel: the settings panel. Three buttons pick how the car is steered on a touch screen, two
// sliders set the music and sound-effect volumes while the panel runs; nothing here is stored.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/list.hpp"
#include "engine/ui/slider.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace frontend {

class SettingPanel : public engine::Behaviour {
public:
    engine::List<engine::Ref<engine::GameObject>> buttonBg;
    engine::Ref<engine::GameObject> Music;  // carries the music's audio source
    engine::Ref<engine::GameObject> Sound;  // carries the sound effects' audio source
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundSlider;

    void start() override;
    void update() override;

    void SteeringWheel();
    void TouchScreen();
    void RotateScreen();
    void UiButtonsLighton(int n);

    static void describe(engine::TypeInfo<SettingPanel>& t);
};

}  // namespace frontend
