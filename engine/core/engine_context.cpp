// Service slots and the owned systems' teardown.
#include "engine/core/engine_context.hpp"

#include "engine/core/runtime.hpp"

namespace engine {

// Runs once per service type, from the static in slot(). The counter is atomic because two types
// may be first used on different threads.
std::size_t EngineContext::nextSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

EngineContext::~EngineContext() {
    while (!owned_.empty()) {
        // Taken off the list before it is destroyed, so owned_ never holds a half-destroyed
        // system.
        std::unique_ptr<OwnedBase> last = std::move(owned_.back());
        owned_.pop_back();
        if (last->frame) runtime_.removeSystem(*last->frame);
        // The address is kept because the slots are cleared only after the reset; until then the
        // service can still be found during its own destructor.
        void* service = last->get();
        last.reset();
        for (Entry& e : slots_)
            if (e.service == service) e = {};
    }
}

void EngineContext::joinFrame(FrameSystem& system) {
    runtime_.addSystem(system);
}

EngineContext& runningContext() {
    EngineContext* context = currentContext();
    assert(context && "no engine runtime exists");
    return *context;
}

EngineContext* currentContext() {
    Runtime* runtime = Runtime::currentOrNull();
    return runtime ? &runtime->context() : nullptr;
}

}  // namespace engine
