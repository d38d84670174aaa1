// What the failed panel tells the player: one short text per rule a test can be failed for, by the tag
// of the zone or obstacle that judges it.
#pragma once

#include <string_view>

namespace gameplay {

// The text for `tag`; empty when no rule of that tag fails a test.
std::string_view brokenRuleText(std::string_view tag);

}  // namespace gameplay
