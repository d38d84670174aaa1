// Store access for the gameplay keys; every read goes to the store at the moment it is needed.
#include "gameplay/progress_keys.hpp"

#include <algorithm>
#include <limits>

#include "engine/store/settings_store.hpp"

namespace gameplay {

std::string levelKey(int mode) {
    return "SelectedLevel" + std::to_string(mode);
}

std::string currentLevelKey() {
    return levelKey(engine::SettingsStore::current().getInt(kModeKey));
}

int addSaturated(int value, int amount) {
    long long sum = static_cast<long long>(value) + amount;
    sum = std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return static_cast<int>(sum);
}

int rewardCoins(int amount) {
    engine::SettingsStore& store = engine::SettingsStore::current();
    int sum = addSaturated(store.getInt(kCoinsKey), amount);
    store.setInt(kCoinsKey, sum);
    return sum;
}

int servedLevel(int stored, int count) {
    return std::clamp(stored, 0, std::max(count, 1) - 1);
}

}  // namespace gameplay
