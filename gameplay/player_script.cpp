// The start-up routine, the rule table of the zone tags, the speed check and the two result steps.
#include "gameplay/player_script.hpp"

#include <algorithm>
#include <charconv>
#include <span>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/store/settings_store.hpp"
#include "gameplay/gam_manager.hpp"
#include "gameplay/progress_keys.hpp"
#include "gameplay/road_lights.hpp"
#include "gameplay/scene_parts.hpp"
#include "gameplay/timer_script.hpp"
#include "packages/tween/tween_animation.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace gameplay {
namespace {

constexpr float kSpeedLimit = 15;  // units per second along the world x axis
// How far a delayed call may run from the time it was scheduled for and still be the same call.
constexpr double kDueTolerance = 1e-3;

// The shortest text that reads back as the same float, as the platform prints numbers by default.
std::string numberText(float value) {
    // std::to_chars writes no terminating zero, so the string is built from the range it filled:
    // 15.5f gives "15.5". std::to_string only serves if the conversion reports an error.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

void setAttention(const engine::Ref<engine::GameObject>& button, bool on) {
    requiredComponent<tween::TweenAnimation>(*button).setEnabled(on);
}

// A null `whole` matches nothing, so an unset hurdle or slot simply drops out of the checks in
// obstacleRule.
bool isPartOf(const engine::GameObject& object, const engine::GameObject* whole) {
    return whole && object.transform().isChildOf(whole->transform());
}

}  // namespace

// The body is held kinematic from here until HandBreakDownButoon releases it. The car controller
// is left as it is for 2 more seconds, until onStartGame disables it.
void PlayerScript::start() {
    checkspeedLimit = false;
    startButton->setActive(true);
    requiredComponent<engine::Rigidbody>(gameObject()).isKinematic = true;
    invoke("onStartGame", 2);
}

void PlayerScript::onStartGame() {
    setCarControl(false);
}

void PlayerScript::EngineStartButton() {
    requiredComponent<engine::AudioSource>(*engineStartSound).play();
    startButton->setActive(false);
    setAttention(seatBeltButton, true);
    invoke("BeepSound", 3);
}

void PlayerScript::BeepSound() {
    requiredComponent<engine::AudioSource>(*beepAlert).play();
}

// The attention animation moves along the start-up chain: EngineStartButton turns it on for the
// belt button, this step passes it to the hand brake button, and HandBreakDownButoon ends it.
void PlayerScript::WearSeatBelt() {
    setAttention(seatBeltButton, false);
    seatBeltButton->setActive(false);
    setAttention(handBreakButton, true);
}

// Undoes both holds of the start-up, the kinematic body from start and the disabled controller
// from onStartGame; the car needs both undone before it can drive.
void PlayerScript::HandBreakDownButoon() {
    setAttention(handBreakButton, false);
    requiredComponent<engine::Rigidbody>(gameObject()).isKinematic = false;
    setCarControl(true);
    requiredComponent<engine::AudioSource>(*beepAlert).stop();
}

void PlayerScript::setCarControl(bool on) {
    requiredComponent<vehicle::CarController>(gameObject()).setEnabled(on);
}

// Zone handlers call this before showing their own message; called afterwards it would hide the
// new message too.
void PlayerScript::clearMessages() {
    for (int i = 0; i < alertMassages.length(); ++i) alertMassages[i]->setActive(false);
    for (int i = 0; i < instructionsMassages.length(); ++i) instructionsMassages[i]->setActive(false);
}

// Stops the timer at the moment the zone is entered, so the seconds before the result panel opens
// are not counted.
void PlayerScript::freezeCar() {
    requiredComponent<engine::Rigidbody>(gameObject()).isKinematic = true;
    setCarControl(false);
    stopLevelTimer();
}

// One row per zone tag, in no particular order: tags are distinct, so at most one row applies to a zone.
std::span<const PlayerScript::ZoneRule> PlayerScript::zoneRules() {
    using engine::GameObject;
    // The table is static, so the returned span and the rule pointers handed out stay valid. The
    // tags are string literals, which is why views of them can be kept in pendingFailures_ and
    // brokenRule_.
    static const ZoneRule kRules[] = {
        {"EndPoint",
         [](PlayerScript& p, GameObject& zone) {
             p.freezeCar();
             // The zone's first two children are found by position: child 0 is hidden and child 1
             // shown in its place, so their order in the scene matters.
             zone.transform().getChild(0).gameObject().setActive(false);
             zone.transform().getChild(1).gameObject().setActive(true);
             p.invoke("ActiveLevelCompletePanel", 5);
         }},
        {"SpeedCheck", [](PlayerScript& p, GameObject&) { p.checkspeedLimit = true; }},
        {"Stop", [](PlayerScript& p, GameObject&) { p.invoke("StopSign", 3); }},
        {"SOS",
         [](PlayerScript& p, GameObject&) {
             p.clearMessages();
             p.gameExtraThings[6]->setActive(true);
             // Unlike NoParking, this rule leaves the car driving during the delay, so other zones
             // may add failures of their own before this one falls due.
             p.failLater("SOS", 5);
         }},
        {"NoHorn",
         [](PlayerScript& p, GameObject&) {
             p.clearMessages();
             p.gameExtraThings[7]->setActive(true);
             p.failLater("NoHorn", 5);
         }},
        {"SignalLight", [](PlayerScript& p, GameObject&) { p.signalLightOn->setActive(true); }},
        {"NoParking",
         [](PlayerScript& p, GameObject&) {
             p.freezeCar();
             p.failLater("NoParking", 3);
         }},
        {"DeadEnd",
         [](PlayerScript& p, GameObject& zone) {
             p.clearMessages();
             // Slots 1 and 2, switched on below, are the same objects obstacleRule later
             // recognises as the dead end's block.
             zone.setActive(false);
             p.gameExtraThings[0]->setActive(false);
             p.gameExtraThings[1]->setActive(true);
             p.gameExtraThings[2]->setActive(true);
         }},
        {"LineCheck",
         [](PlayerScript& p, GameObject&) {
             p.clearMessages();
             // This message doubles as state: while it is active, obstacleRule attributes an
             // otherwise unmatched barrier hit to "LineCheck".
             p.alertMassages[0]->setActive(true);
         },
         [](PlayerScript& p) { p.alertMassages[0]->setActive(false); }},
        {"WrongTrun",
         [](PlayerScript& p, GameObject&) {
             p.clearMessages();
             p.alertMassages[1]->setActive(true);
             p.failLater("WrongTrun", 5);
         }},
        {"Instruction",
         [](PlayerScript& p, GameObject&) {
             int level = engine::SettingsStore::current().getInt(currentLevelKey());
             for (int i = 0; i < p.alertMassages.length(); ++i) p.alertMassages[i]->setActive(false);
             // A level past the scene's messages gets the last test's message, as the manager serves it.
             if (!p.instructionsMassages.empty()) level = servedLevel(level, p.instructionsMassages.length());
             // With 10 messages, a stored level of 3 shows message 3, and a stored level of 10 is
             // held to 9.
             p.instructionsMassages[level]->setActive(true);
         },
         [](PlayerScript& p) { p.invoke("OffInstructionPanel", 3); }},
    };
    return kRules;
}

// The comparison is exact and case-sensitive. An unknown tag gives nullptr, which both trigger
// handlers must check.
const PlayerScript::ZoneRule* PlayerScript::zoneRule(std::string_view tag) {
    for (const ZoneRule& rule : zoneRules())
        if (rule.tag == tag) return &rule;
    return nullptr;
}

void PlayerScript::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& zone = other.gameObject();
    if (const ZoneRule* rule = zoneRule(zone.tag())) rule->enter(*this, zone);
}

void PlayerScript::onTriggerExit(engine::Collider& other) {
    const ZoneRule* rule = zoneRule(other.gameObject().tag());
    // Most rows leave `exit` null, so it has to be tested before the call.
    if (rule && rule->exit) rule->exit(*this);
}

// A barrier hit fails at once, without the delay failLater gives the zone rules.
void PlayerScript::onCollisionEnter(engine::Collision& collision) {
    if (collision.gameObject.compareTag("Barrier")) showFailure(obstacleRule(collision.gameObject));
}

// The order decides when several causes apply: a red light's hurdle hit while the lane message
// shows still counts as "SignalLight". The lane test comes late because it says nothing about the
// obstacle itself.
std::string_view PlayerScript::obstacleRule(const engine::GameObject& obstacle) const {
    for (const RoadLights* light : engine::findObjectsOfType<RoadLights>(true))
        if (isPartOf(obstacle, light->hurdle.get())) return "SignalLight";
    // Slots past the end of the list read as null, so a scene with fewer extra objects skips those
    // checks.
    auto extra = [&](int i) { return i < gameExtraThings.length() ? gameExtraThings[i].get() : nullptr; };
    if (isPartOf(obstacle, extra(3))) return "Stop";
    if (isPartOf(obstacle, extra(1)) || isPartOf(obstacle, extra(2))) return "DeadEnd";
    const engine::GameObject* laneAlert = alertMassages.empty() ? nullptr : alertMassages[0].get();
    if (laneAlert && laneAlert->activeInHierarchy()) return "LineCheck";
    return "Barrier";
}

void PlayerScript::update() {
    // Entering a SpeedCheck zone arms this, and leaving it does not disarm it, as that row has no
    // exit; only start clears the flag.
    if (!checkspeedLimit) return;
    float sideways = requiredComponent<engine::Rigidbody>(gameObject()).velocity().x;
    // Only the world x component counts, in either direction and strictly: 15 passes, while 15.1
    // and -16 fail. Above the limit this repeats every frame, but showFailure keeps the rule that
    // opened the panel.
    if (sideways > kSpeedLimit || sideways < -kSpeedLimit) {
        engine::log::info("Speed Of my Car = " + numberText(sideways));
        showFailure("SpeedCheck");
    }
}

void PlayerScript::StopSign() {
    gameExtraThings[3]->setActive(false);
    gameExtraThings[4]->setActive(true);
}

void PlayerScript::failLater(std::string_view rule, float seconds) {
    // The entry and the call below use the same delay, which lets ActiveLevelFailedPanel match
    // them by time alone.
    pendingFailures_.push_back({engine::Time::time() + seconds, rule});
    invoke("ActiveLevelFailedPanel", seconds);
}

// Delayed failures run in the order they fall due, so this one is the earliest pending one that is due; a
// call from anywhere else finds none due and names no rule.
void PlayerScript::ActiveLevelFailedPanel() {
    auto due =
        std::min_element(pendingFailures_.begin(), pendingFailures_.end(),
                         [](const PendingFailure& a, const PendingFailure& b) { return a.due < b.due; });
    std::string_view rule;
    // Example: SOS entered at 10 s is due at 15, NoParking entered at 11 s is due at 14, so the
    // call at 14 takes NoParking although it was added later. The tolerance still accepts a call
    // at 13.9995.
    if (due != pendingFailures_.end() && due->due <= engine::Time::time() + kDueTolerance) {
        rule = due->rule;
        // Removed so that the next delayed call finds the next entry instead of this one again.
        pendingFailures_.erase(due);
    }
    showFailure(rule);
}

void PlayerScript::showFailure(std::string_view rule) {
    engine::GameObject& panel = *GamManager::instance->levelFail;
    // Must be read before setActive, which would make it always false. If SpeedCheck opened the
    // panel and a pending SOS arrives later, brokenRule_ stays "SpeedCheck".
    bool opens = !panel.activeSelf();
    panel.setActive(true);
    stopLevelTimer();
    if (opens) brokenRule_ = rule;
}

void PlayerScript::ActiveLevelCompletePanel() {
    GamManager::instance->completePanel->setActive(true);
    stopLevelTimer();
}

// Hides the whole list, so it need not know which message the Instruction zone showed.
void PlayerScript::OffInstructionPanel() {
    for (int i = 0; i < instructionsMassages.length(); ++i) instructionsMassages[i]->setActive(false);
}

// The method names must match the strings passed to invoke, which finds its target by name.
void PlayerScript::describe(engine::TypeInfo<PlayerScript>& t) {
    t.field("startButton", &PlayerScript::startButton)
        .field("seatBeltButton", &PlayerScript::seatBeltButton)
        .field("handBreakButton", &PlayerScript::handBreakButton)
        .field("engineStartSound", &PlayerScript::engineStartSound)
        .field("beepAlert", &PlayerScript::beepAlert)
        .field("signalLightOn", &PlayerScript::signalLightOn)
        .field("alertMassages", &PlayerScript::alertMassages)
        .field("instructionsMassages", &PlayerScript::instructionsMassages)
        .field("gameExtraThings", &PlayerScript::gameExtraThings)
        .method("onStartGame", &PlayerScript::onStartGame)
        .method("EngineStartButton", &PlayerScript::EngineStartButton)
        .method("BeepSound", &PlayerScript::BeepSound)
        .method("WearSeatBelt", &PlayerScript::WearSeatBelt)
        .method("HandBreakDownButoon", &PlayerScript::HandBreakDownButoon)
        .method("StopSign", &PlayerScript::StopSign)
        .method("ActiveLevelFailedPanel", &PlayerScript::ActiveLevelFailedPanel)
        .method("ActiveLevelCompletePanel", &PlayerScript::ActiveLevelCompletePanel)
        .method("OffInstructionPanel", &PlayerScript::OffInstructionPanel);
}

}  // namespace gameplay
