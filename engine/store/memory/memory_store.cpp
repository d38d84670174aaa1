// The in-process settings store.
#include "engine/store/memory/memory_store.hpp"

namespace engine {

// Keeps integers in a hash map, where reading an absent key gives 0 without adding it. setInt()
// looks up first, so only a new key builds a string.
int MemoryStore::getInt(std::string_view key) {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool MemoryStore::setInt(std::string_view key, int value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    return true;
}

std::map<std::string, int> MemoryStore::snapshot() const {
    return {values_.begin(), values_.end()};
}

}  // namespace engine
