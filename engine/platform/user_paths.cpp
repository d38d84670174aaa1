// Data directory lookup.
#include "engine/platform/user_paths.hpp"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// Chooses the data directory from XDG_DATA_HOME, then HOME, then the current directory.
// absoluteFromEnv returns an empty path for an unset, empty or relative value, which sends the
// lookup on to the next choice; no folder is created here.
std::filesystem::path absoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path p(value);
    return p.is_absolute() ? p : std::filesystem::path{};
}

}  // namespace

std::filesystem::path defaultDataDirectory() {
    if (auto xdg = absoluteFromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "drivingschool";
    if (auto home = absoluteFromEnv("HOME"); !home.empty())
        return home / ".local" / "share" / "drivingschool";
    std::error_code ec;
    auto here = std::filesystem::current_path(ec);
    return (ec ? std::filesystem::path(".") : here) / ".drivingschool";
}

}  // namespace engine
