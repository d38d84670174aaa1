// Handing out and taking back the agents' state slots.
#include "engine/nav/nav_agent_states.hpp"

namespace engine {

std::uint32_t NavAgentStates::claim() {
    if (free_.empty()) {
        states_.emplace_back();
        return static_cast<std::uint32_t>(states_.size() - 1);
    }
    std::uint32_t slot = free_.back();
    free_.pop_back();
    states_[slot] = NavAgentState{};
    return slot;
}

void NavAgentStates::release(std::uint32_t slot) {
    free_.push_back(slot);
}

}  // namespace engine
