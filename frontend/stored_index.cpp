// The menu and the gameplay scene share the indices, so a shorter gameplay list must not end the set-up.
#include "frontend/stored_index.hpp"

#include "engine/core/log.hpp"
#include "engine/store/settings_store.hpp"

namespace frontend {

int storedIndex(const std::string& key, int count) {
    const int stored = engine::SettingsStore::current().getInt(key);
    if (stored >= 0 && stored < count) return stored;
    engine::log::warning("stored \"" + key + "\" " + std::to_string(stored) + " is not one of the scene's " +
                         std::to_string(count) + " entries; using the first");
    return 0;
}

}  // namespace frontend
