// The store game code reaches: the one in the current runtime's context, or one that refuses writes.
#include "engine/store/settings_store.hpp"

#include <string>

#include "engine/core/engine_context.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

// Stands in while no store is set, so a stray read or write cannot crash the game.
class NoStore : public SettingsStore {
public:
    int getInt(std::string_view) override { return 0; }
    bool setInt(std::string_view key, int) override {
        log::error("settings store write of \"" + std::string(key) + "\" refused: no store is open");
        return false;
    }
};

}  // namespace

SettingsStore& SettingsStore::current() {
    static NoStore none;
    SettingsStore* store = findInCurrentContext<SettingsStore>();
    return store ? *store : none;
}

}  // namespace engine
