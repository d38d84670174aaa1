// Opening the settings store in a browser: the file's path names the store inside the page's local storage,
// so two data folders keep two sets of settings, as on the desktop.
#include <memory>

#include "engine/core/log.hpp"
#include "engine/store/memory/memory_store.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/store/web/local_storage_store.hpp"

namespace engine {

// Local storage keeps each value once setItem returns, so both sync settings are met as they are.
std::unique_ptr<SettingsStore> openSettingsStore(const std::filesystem::path& file, StoreSync) {
    if (auto store = LocalStorageStore::open(file.string() + ":")) return store;
    log::error("cannot use the browser's local storage for the settings store " + file.string() +
               "; progress will not be kept this run");
    return std::make_unique<MemoryStore>();
}

}  // namespace engine
