// The registry of raycasters.
#include "engine/ui/raycaster.hpp"

#include <algorithm>

namespace engine {
namespace {
std::vector<Raycaster*>& registry() {
    static std::vector<Raycaster*> list;
    return list;
}
}  // namespace

Raycaster::Raycaster(int priority) : priority_(priority) {
    auto& list = registry();
    auto at = std::upper_bound(list.begin(), list.end(), priority,
                               [](int p, const Raycaster* r) { return p < r->priority(); });
    list.insert(at, this);
}

Raycaster::~Raycaster() {
    auto& list = registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<Raycaster*>& Raycaster::all() {
    return registry();
}

std::optional<PointerHit> Raycaster::raycastAll(Vector2 screen) {
    // A copy: a raycaster may create or drop another while it works.
    std::vector<Raycaster*> list = registry();
    for (Raycaster* r : list)
        if (auto hit = r->raycast(screen)) return hit;
    return std::nullopt;
}

}  // namespace engine
