// Delayed calls by method name and delayed destroys, due on scaled time: they stand still while the time
// scale is 0, are never cancelled by disabling, and are dropped when their object is gone.
#pragma once

#include <cstdint>
#include <queue>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

class Component;
struct MethodInfo;

class DelayedCalls {
public:
    void call(Component& target, const MethodInfo& method, double due);
    void destroy(Object& target, double due);
    // Runs everything due at scaled time `now`, in due order (ties in scheduling order).
    void runDue(double now);
    std::size_t pending() const { return queue_.size(); }
    void clear() { queue_ = {}; }

private:
    struct Entry {
        double due;
        std::uint64_t sequence;
        ObjectId target;
        const MethodInfo* method;  // nullptr: destroy the target
        bool operator>(const Entry& o) const { return due != o.due ? due > o.due : sequence > o.sequence; }
    };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue_;
    std::uint64_t sequence_ = 0;
};

}  // namespace engine
