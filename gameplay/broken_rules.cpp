// The failed panel's texts, kept together so that they read alike.
#include "gameplay/broken_rules.hpp"

namespace gameplay {
namespace {

// Turns the tag of a broken rule into the sentence shown to the player, by a linear scan of a
// fixed table.
struct BrokenRule {
    std::string_view tag;
    std::string_view text;
};

constexpr BrokenRule kBrokenRules[] = {
    {"LineCheck", "You crossed the lane line"},       {"Stop", "You did not stop at the stop sign"},
    {"SignalLight", "You drove through a red light"}, {"SpeedCheck", "You drove over the speed limit"},
    {"NoHorn", "You drove into the no-horn zone"},    {"NoParking", "You parked in the no-parking street"},
    {"WrongTrun", "You turned the wrong way"},        {"DeadEnd", "You drove into a dead end"},
    {"SOS", "You drove into an emergency zone"},      {"Barrier", "You hit an obstacle"},
};

}  // namespace

// The match is exact, case included: "Stop" gives "You did not stop at the stop sign", "stop"
// gives an empty view. The texts are literals, so a returned view stays valid.
std::string_view brokenRuleText(std::string_view tag) {
    for (const BrokenRule& rule : kBrokenRules)
        if (rule.tag == tag) return rule.text;
    return {};
}

}  // namespace gameplay
