// The Gaze scene's own components. Log lines name what the gaze did, so a scripted run can check it.
#include "app/gaze_demo_components.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderers.hpp"

namespace app {
namespace {

std::string atFrame() {
    return " (frame " + std::to_string(engine::Time::frameCount()) + ")";
}

}  // namespace

void HeadLook::start() {
    engine::Vector3 angles = transform().eulerAngles();
    // Maps a tilt stored as 350 to -10. Left at 350, the clamp in update() would pull it to the
    // default limit of 80.
    pitch_ = angles.x > 180 ? angles.x - 360 : angles.x;
    yaw_ = angles.y;
}

void HeadLook::update() {
    using engine::Input;
    using engine::KeyCode;
    float dx = Input::getAxis("Mouse X"), dy = Input::getAxis("Mouse Y");
    if (!pointerSeen_) {
        // The first non-zero report sets the flag but is itself dropped too, so the view does not
        // jump.
        pointerSeen_ = dx != 0 || dy != 0;
        dx = dy = 0;
    }
    float step = keySpeed * engine::Time::deltaTime();
    auto held = [](KeyCode k) { return Input::getKey(k) ? 1.0f : 0.0f; };
    // Mouse axes already measure movement, so they are not scaled by frame time; held keys are, at
    // 45 degrees a second by default. Opposite keys cancel out.
    yaw_ += dx * mouseSensitivity + (held(KeyCode::Right) - held(KeyCode::Left)) * step;
    pitch_ -= dy * mouseSensitivity + (held(KeyCode::Up) - held(KeyCode::Down)) * step;
    pitch_ = std::clamp(pitch_, -pitchLimit, pitchLimit);
    transform().setLocalEulerAngles({pitch_, yaw_, 0});
}

void GazeReaction::start() {
    paint();
}

void GazeReaction::onSelect(engine::PointerEventData&) {
    // The gaze selects every frame it rests here; the first select after a deselect is the arrival.
    if (gazed_) return;
    gazed_ = true;
    engine::log::info("gaze enter: " + gameObject().name() + atFrame());
    paint();
}

void GazeReaction::onDeselect(engine::PointerEventData&) {
    if (!gazed_) return;
    gazed_ = false;
    engine::log::info("gaze exit: " + gameObject().name() + atFrame());
    paint();
}

// A click during a gaze flips the state, but paint() ranks the gaze colour first, so the new
// colour shows after the deselect.
void GazeReaction::onPointerClick(engine::PointerEventData&) {
    clicked_ = !clicked_;
    engine::log::info("gaze click: " + gameObject().name());
    paint();
}

void GazeReaction::paint() {
    auto* renderer = getComponent<engine::MeshRenderer>();
    if (!renderer) return;
    renderer->material()->setColor(gazed_ ? gazedColor : clicked_ ? clickedColor : normalColor);
}

void GazeLog::logClick(const std::string& label) {
    ++clicks;
    engine::log::info("gaze click: " + label);
}

void GazeLog::logToggle(bool on) {
    engine::log::info(std::string("gaze toggle: ") + (on ? "on" : "off"));
}

void GazeLog::logSlider(float value) {
    // The cast truncates, so adding 0.5 rounds to the nearest percent: 0.256 gives 26.1 and logs
    // 26.
    engine::log::info("gaze slider: " + std::to_string(static_cast<int>(value * 100 + 0.5f)) + " %");
}

void GazeLog::logChoice(int index) {
    const engine::Dropdown& list = *dropdown;
    std::string option = index >= 0 && index < list.options.length() ? list.options[index] : "?";
    engine::log::info("gaze dropdown: " + option);
}

void GazeModePanel::useFill(int style) {
    GazeInput::VREventSystem& system = *gaze;
    system.autoClick = true;
    // update() leaves the trigger alone while autoClick is on, so a press left set by the
    // cardboard mode has to be cleared here.
    system.cardboardTrigger = false;
    system.SetFillAnimation(style);
    showMode();
}

void GazeModePanel::useCardboard() {
    gaze->autoClick = false;
    showMode();
}

void GazeModePanel::start() {
    showMode();
}

void GazeModePanel::update() {
    GazeInput::VREventSystem& system = *gaze;
    // Assigned each frame in cardboard mode, so the trigger falls back to false on the frame after
    // the key went down.
    if (!system.autoClick) system.cardboardTrigger = engine::Input::getKeyDown(triggerKey);
}

// The label is built from the event system's current state, so callers change autoClick and the
// fill style first and call this last. A change made elsewhere does not show until the next call.
void GazeModePanel::showMode() {
    const GazeInput::VREventSystem& system = *gaze;
    engine::Text& label = *modeText;
    if (!system.autoClick) {
        label.text = "Cardboard: look, then press " + std::string(engine::keyName(triggerKey));
        return;
    }
    label.text = "Dwell to click: " +
                 engine::FieldCodec<GazeInput::VREventSystem::CrosshairType>::show(system.fillAnimation);
}

void registerGazeDemoTypes() {
    auto& registry = engine::TypeRegistry::instance();
    registry.add<HeadLook>("HeadLook");
    registry.add<GazeReaction>("GazeReaction");
    registry.add<GazeLog>("GazeLog");
    registry.add<GazeModePanel>("GazeModePanel");
}

}  // namespace app
