// Delayed calls run in the frame step after updates; a call scheduled while running waits for its own time.
#include "engine/core/delayed_calls.hpp"

#include <cassert>

#include "engine/core/callback_guard.hpp"
#include "engine/core/component.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

void DelayedCalls::call(Component& target, const MethodInfo& method, double due) {
    assert(method.arg == ArgKind::None && "a delayed call takes no argument");
    queue_.push({due, sequence_++, target.id(), &method});
}

void DelayedCalls::destroy(Object& target, double due) {
    queue_.push({due, sequence_++, target.id(), nullptr});
}

void DelayedCalls::runDue(double now) {
    // A call that schedules another at delay 0 must not run it in this pass, or it could loop forever.
    std::uint64_t limit = sequence_;
    std::vector<Entry> later;
    while (!queue_.empty() && queue_.top().due <= now) {
        Entry e = queue_.top();
        queue_.pop();
        if (e.sequence >= limit) {
            later.push_back(e);
            continue;
        }
        Object* target = Object::resolve(e.target);
        if (!target) continue;
        if (!e.method) {
            Runtime::current().destroy(*target);
            continue;
        }
        auto* component = static_cast<Component*>(target);
        guardedCall(*component, e.method->name, [&] { e.method->call(*component, MethodArg{}); });
    }
    for (const Entry& e : later) queue_.push(e);
}

}  // namespace engine
