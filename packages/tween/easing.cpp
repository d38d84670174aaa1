// The easing curves, in the usual polynomial forms.
#include "packages/tween/easing.hpp"

#include <algorithm>

namespace tween {
namespace {
// The customary overshoot of the back curves (about 10 %).
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

// Lists the curves by name and evaluates them. ease clamps the progress, then computes the In
// curves from t and the Out curves from what remains, u = 1 - t, so each Out curve is its In curve
// turned end for end.
const std::vector<std::pair<std::string_view, Ease>>& enumNames(Ease) {
    static const std::vector<std::pair<std::string_view, Ease>> names = {
        {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},   {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InBack", Ease::InBack},   {"OutBack", Ease::OutBack}};
    return names;
}

float ease(Ease curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::InOutQuad:
            // The halves meet at 0.5; t = 0.75 gives 1 - 2 * 0.0625 = 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case Ease::InBack:
            // Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case Ease::OutBack:
            return 1 - u * u * ((kBackOvershoot + 1) * u - kBackOvershoot);
    }
    // Reached only by a value that is no enumerator, which then runs linearly.
    return t;
}

}  // namespace tween
