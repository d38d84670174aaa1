// Components of the Gaze scene: a head turned by the mouse and the arrow keys on the desktop, shapes that
// change colour when gazed at and clicked, the menu's log of what the gaze did, and the panel that switches
// the cross-hair's fill style and the cardboard trigger.
#pragma once

#include <string>

#include "engine/core/type_registry.hpp"
#include "engine/input/key_code.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/text.hpp"
#include "gaze/vr_event_system.hpp"

namespace app {

class HeadLook : public engine::Behaviour {
public:
    float mouseSensitivity = 1.5f;  // degrees per unit of the "Mouse X" / "Mouse Y" axes (0.1 a pixel)
    float keySpeed = 45;            // degrees per second while an arrow key is held
    float pitchLimit = 80;

    void start() override;
    void update() override;

    static void describe(engine::TypeInfo<HeadLook>& t) {
        t.field("mouseSensitivity", &HeadLook::mouseSensitivity)
            .field("keySpeed", &HeadLook::keySpeed)
            .field("pitchLimit", &HeadLook::pitchLimit);
    }

private:
    float yaw_ = 0, pitch_ = 0;
    // The pointer's first report is where it entered, not a movement.
    bool pointerSeen_ = false;
};

class GazeReaction : public engine::Behaviour,
                     public engine::ISelectHandler,
                     public engine::IDeselectHandler,
                     public engine::IPointerClickHandler {
public:
    engine::Color normalColor{0.6f, 0.6f, 0.62f, 1};
    engine::Color gazedColor{1, 0.8f, 0.2f, 1};
    engine::Color clickedColor{0.2f, 0.75f, 0.35f, 1};

    void start() override;
    void onSelect(engine::PointerEventData& data) override;
    void onDeselect(engine::PointerEventData& data) override;
    void onPointerClick(engine::PointerEventData& data) override;

    static void describe(engine::TypeInfo<GazeReaction>& t) {
        t.field("normalColor", &GazeReaction::normalColor)
            .field("gazedColor", &GazeReaction::gazedColor)
            .field("clickedColor", &GazeReaction::clickedColor);
    }

private:
    void paint();
    bool gazed_ = false;
    bool clicked_ = false;
};

class GazeLog : public engine::Behaviour {
public:
    engine::Ref<engine::Dropdown> dropdown;  // names the chosen option
    int clicks = 0;                          // buttons clicked so far

    void logClick(const std::string& label);
    void logToggle(bool on);
    void logSlider(float value);
    void logChoice(int index);

    static void describe(engine::TypeInfo<GazeLog>& t) {
        t.field("dropdown", &GazeLog::dropdown)
            .field("clicks", &GazeLog::clicks)
            .method("logClick", &GazeLog::logClick)
            .method("logToggle", &GazeLog::logToggle)
            .method("logSlider", &GazeLog::logSlider)
            .method("logChoice", &GazeLog::logChoice);
    }
};

class GazeModePanel : public engine::Behaviour {
public:
    engine::Ref<GazeInput::VREventSystem> gaze;
    engine::Ref<engine::Text> modeText;
    engine::KeyCode triggerKey = engine::KeyCode::Space;

    // Clicks after the dwell, with the fill style (0..3) showing it.
    void useFill(int style);
    // Clicks when the trigger key goes down, as a cardboard viewer's button would.
    void useCardboard();

    void start() override;
    void update() override;

    static void describe(engine::TypeInfo<GazeModePanel>& t) {
        t.field("gaze", &GazeModePanel::gaze)
            .field("modeText", &GazeModePanel::modeText)
            .field("triggerKey", &GazeModePanel::triggerKey)
            .method("useFill", &GazeModePanel::useFill)
            .method("useCardboard", &GazeModePanel::useCardboard);
    }

private:
    void showMode();
};

void registerGazeDemoTypes();

}  // namespace app
