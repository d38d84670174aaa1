// The registry of raycasters.
#include "engine/ui/raycaster.hpp"

#include <algorithm>

#include "engine/core/engine_context.hpp"

namespace engine {
namespace {
// The raycasters of one engine, in priority order.
struct RaycasterList {
    std::vector<Raycaster*> list;
};

std::vector<Raycaster*>& registry() {
    return runningContext().obtain<RaycasterList>().list;
}
}  // namespace

Raycaster::Raycaster(int priority) : priority_(priority), registry_(&registry()) {
    auto& list = *registry_;
    auto at = std::upper_bound(list.begin(), list.end(), priority,
                               [](int p, const Raycaster* r) { return p < r->priority(); });
    list.insert(at, this);
}

Raycaster::~Raycaster() {
    auto& list = *registry_;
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
