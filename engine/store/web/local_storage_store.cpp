// Local storage holds text; each value is kept as its decimal form under the store's prefix and the key.
#include "engine/store/web/local_storage_store.hpp"

#include <emscripten.h>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// The page script blocks are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, dsStorageUsable, (), {
    try {
        const probe = "drivingschool.probe";
        window.localStorage.setItem(probe, "1");
        window.localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

// *state: 0 absent, 1 read, -1 not a 32-bit integer.
EM_JS(int, dsStorageGet, (const char* name, int* state), {
    const text = window.localStorage.getItem(UTF8ToString(name));
    if (text === null) {
        HEAP32[state >> 2] = 0;
        return 0;
    }
    const value = Number(text);
    if (String(value) !== text || !Number.isInteger(value) || value < -2147483648 || value > 2147483647) {
        HEAP32[state >> 2] = -1;
        return 0;
    }
    HEAP32[state >> 2] = 1;
    return value;
});

EM_JS(int, dsStorageSet, (const char* name, int value), {
    try {
        window.localStorage.setItem(UTF8ToString(name), String(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

std::unique_ptr<LocalStorageStore> LocalStorageStore::open(std::string keyPrefix) {
    if (!dsStorageUsable()) return nullptr;
    return std::unique_ptr<LocalStorageStore>(new LocalStorageStore(std::move(keyPrefix)));
}

std::string LocalStorageStore::itemName(std::string_view key) const {
    return prefix_ + std::string(key);
}

int LocalStorageStore::getInt(std::string_view key) {
    int state = 0;
    const int value = dsStorageGet(itemName(key).c_str(), &state);
    if (state < 0)
        log::warning("settings store: the value under \"" + log::excerpt(std::string(key)) +
                     "\" is not a whole number; it reads as 0");
    return state > 0 ? value : 0;
}

bool LocalStorageStore::setInt(std::string_view key, int value) {
    if (dsStorageSet(itemName(key).c_str(), value)) return true;
    log::error("settings store write of \"" + log::excerpt(std::string(key)) +
               "\" failed: the browser's storage refused it (full or switched off)");
    return false;
}

}  // namespace engine
