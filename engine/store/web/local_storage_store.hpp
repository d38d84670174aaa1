// The settings store in a browser: the page's local storage, which keeps each value once setItem returns.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/store/settings_store.hpp"

namespace engine {

class LocalStorageStore final : public SettingsStore {
public:
    // Null when the page may not use local storage (private modes, storage switched off).
    static std::unique_ptr<LocalStorageStore> open(std::string keyPrefix);

    int getInt(std::string_view key) override;
    bool setInt(std::string_view key, int value) override;

private:
    explicit LocalStorageStore(std::string keyPrefix) : prefix_(std::move(keyPrefix)) {}
    std::string itemName(std::string_view key) const;

    std::string prefix_;
};

}  // namespace engine
