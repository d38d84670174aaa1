// Raycasters find what lies under a screen point. The UI's own raycaster has priority 0; others (scene
// colliders) register with higher numbers and are consulted, in increasing priority, only where nothing
// nearer to the viewer was hit. A raycaster registers itself with the running engine for as long as it
// exists.
#pragma once

#include <optional>
#include <vector>

#include "engine/ui/pointer_events.hpp"

namespace engine {

class Raycaster {
public:
    explicit Raycaster(int priority);
    virtual ~Raycaster();
    Raycaster(const Raycaster&) = delete;
    Raycaster& operator=(const Raycaster&) = delete;

    int priority() const { return priority_; }
    // The nearest thing this raycaster sees at `screen` (pixels, origin bottom-left).
    virtual std::optional<PointerHit> raycast(Vector2 screen) = 0;

    // Every live raycaster of the running engine, lowest priority first (ties in the order they were made).
    static const std::vector<Raycaster*>& all();
    // The first hit in priority order.
    static std::optional<PointerHit> raycastAll(Vector2 screen);

private:
    int priority_;
    std::vector<Raycaster*>* registry_;  // the list of the engine it joined
};

}  // namespace engine
