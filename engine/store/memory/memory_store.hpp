// A settings store that lives only as long as the process: the fallback when no file can be used, and a
// stand-in for tests that do not care about persistence.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/store/settings_store.hpp"

namespace engine {

// Hashes std::string and std::string_view alike so lookups by view do not allocate a key.
struct StoreKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using StoreValues = std::unordered_map<std::string, int, StoreKeyHash, std::equal_to<>>;

class MemoryStore final : public SettingsStore {
public:
    int getInt(std::string_view key) override;
    bool setInt(std::string_view key, int value) override;

    // Every stored value, ordered by key, so tests can compare whole contents.
    std::map<std::string, int> snapshot() const;

private:
    StoreValues values_;
};

}  // namespace engine
