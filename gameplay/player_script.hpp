// PlayerScript: the rules on the player car. It runs a test's start-up routine (engine, seat belt, hand
// brake), judges every zone the car enters or leaves by its tag, fails a car that drives too fast in a
// speed-check zone, and ends the level through the game manager's result panels.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/list.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class PlayerScript : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> startButton;
    engine::Ref<engine::GameObject> seatBeltButton;
    engine::Ref<engine::GameObject> handBreakButton;
    engine::Ref<engine::GameObject> engineStartSound;
    engine::Ref<engine::GameObject> beepAlert;
    engine::Ref<engine::GameObject> signalLightOn;
    engine::List<engine::Ref<engine::GameObject>> alertMassages;
    engine::List<engine::Ref<engine::GameObject>> instructionsMassages;
    engine::List<engine::Ref<engine::GameObject>> gameExtraThings;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(engine::Collision& collision) override;

    void onStartGame();
    void EngineStartButton();
    void BeepSound();
    void WearSeatBelt();
    void HandBreakDownButoon();
    void StopSign();
    void ActiveLevelFailedPanel();
    void ActiveLevelCompletePanel();
    void OffInstructionPanel();

    bool speedCheckArmed() const { return checkspeedLimit; }
    // The tag of the rule whose failure opened the failed panel last; empty before any, or when the
    // panel was opened by a call no rule scheduled.
    std::string_view brokenRule() const { return brokenRule_; }

    static void describe(engine::TypeInfo<PlayerScript>& t);

private:
    // What entering a zone with `tag` does, and leaving it (nothing where `exit` is null); a zone whose tag
    // has no row changes nothing.
    struct ZoneRule {
        std::string_view tag;
        void (*enter)(PlayerScript& self, engine::GameObject& zone);
        void (*exit)(PlayerScript& self) = nullptr;
    };
    static std::span<const ZoneRule> zoneRules();
    static const ZoneRule* zoneRule(std::string_view tag);

    void clearMessages();
    void freezeCar();
    void setCarControl(bool on);
    // Schedules ActiveLevelFailedPanel and remembers which rule it is for.
    void failLater(std::string_view rule, float seconds);
    // The result step of a failure: the failed panel, the timer stopped, and the rule named on the panel
    // when this failure is the one that opens it.
    void showFailure(std::string_view rule);
    // The rule a solid obstacle stands for: the red light's hurdle, the stop sign's or the dead end's
    // block, anything hit while over the lane line, else the obstacle itself.
    std::string_view obstacleRule(const engine::GameObject& obstacle) const;

    bool checkspeedLimit = false;
    struct PendingFailure {
        double due;  // scaled time
        std::string_view rule;
    };
    std::vector<PendingFailure> pendingFailures_;
    std::string_view brokenRule_;
};

}  // namespace gameplay
