// The named easing curves a tween can follow: each maps 0..1 to 0..1, some overshooting on the way.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace tween {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack };
const std::vector<std::pair<std::string_view, Ease>>& enumNames(Ease);

// `t` is clamped to 0..1; InBack and OutBack leave 0..1 in between, ending exactly on 0 and 1.
float ease(Ease curve, float t);

}  // namespace tween
