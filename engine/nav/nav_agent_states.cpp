// Handing out and taking back the agents' state slots.
#include "engine/nav/nav_agent_states.hpp"

namespace engine {

std::uint32_t NavAgentStates::claim() {
    states_.emplace_back();
    return static_cast<std::uint32_t>(states_.size() - 1);
}

void NavAgentStates::release(std::uint32_t slot) {
    states_[slot] = NavAgentState{};
    ++released_;
}

}  // namespace engine
