// Opening the SQLite settings store: a damaged file is moved aside for a fresh one, and when no file can be
// used at all the game still runs on a memory store.
#include "engine/store/settings_store.hpp"

#include <ctime>
#include <exception>
#include <string>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/store/memory/memory_store.hpp"
#include "engine/store/sqlite/sqlite_store.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Besides the WAL, a rollback journal left by some other program could be played back into the fresh file.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool pathExists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Moves `file` and its companions to `<file>.damaged-<stamp>`. Returns false when a companion can neither be
// moved nor deleted: a left-over WAL would be replayed into the fresh store and bring the damage back.
bool moveAside(const fs::path& file, fs::path* aside, std::string* error) {
    const std::string base = file.string() + ".damaged-" + utcStamp();
    *aside = base;
    // Two damaged files within one second must not overwrite each other's evidence.
    for (int n = 2; pathExists(*aside); ++n) *aside = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(file, *aside, ec);
    if (ec) {
        *error = "cannot rename it: " + ec.message();
        return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = file.string() + suffix;
        if (!pathExists(companion)) continue;
        fs::rename(companion, aside->string() + suffix, ec);
        if (ec) fs::remove(companion, ec);
        if (ec) {
            *error = "cannot move or delete " + companion.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

std::unique_ptr<SettingsStore> fallBack(const fs::path& file, const std::string& why) {
    log::error("cannot use the settings store " + file.string() + " (" + why +
               "); progress will not be kept this run");
    return std::make_unique<MemoryStore>();
}

std::unique_ptr<SettingsStore> openOrFallBack(const fs::path& file, StoreSync sync) {
    SqliteStore::Options options;
    options.sync = sync;
    const fs::path parent = file.parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) return fallBack(file, "cannot create the directory " + parent.string() + ": " + ec.message());
    }

    // A link could aim the game's writes at any file of the user's: it is moved aside, never followed.
    std::error_code linkEc;
    if (fs::symlink_status(file, linkEc).type() == fs::file_type::symlink) {
        fs::path aside;
        std::string moveError;
        if (!moveAside(file, &aside, &moveError))
            return fallBack(file, "it is a symbolic link and could not be moved aside: " + moveError);
        log::error("settings store " + file.string() + " was a symbolic link; moved it to " + aside.string() +
                   " and started a fresh store");
    }
    auto first = SqliteStore::open(file, options);
    switch (first.status) {
        case SqliteStore::OpenStatus::Opened:
            return std::move(first.store);
        case SqliteStore::OpenStatus::Unusable:
            return fallBack(file, first.reason);
        case SqliteStore::OpenStatus::Damaged:
            break;
    }

    fs::path aside;
    std::string moveError;
    if (!moveAside(file, &aside, &moveError)) {
        return fallBack(file,
                        "it is damaged (" + first.reason + ") and could not be moved aside: " + moveError);
    }
    auto fresh = SqliteStore::open(file, options);
    if (fresh.status != SqliteStore::OpenStatus::Opened) {
        return fallBack(file, "it was damaged (" + first.reason + ") and was moved to " + aside.string() +
                                  ", but a fresh store could not be opened either: " + fresh.reason);
    }
    log::error("settings store " + file.string() + " was damaged (" + first.reason + "); moved it to " +
               aside.string() + " and started a fresh store");
    return std::move(fresh.store);
}

}  // namespace

std::unique_ptr<SettingsStore> openSettingsStore(const std::filesystem::path& file, StoreSync sync) {
    // The only exceptions left are from allocation in path and string handling; the game must still start.
    try {
        return openOrFallBack(file, sync);
    } catch (const std::exception& e) {
        log::error("cannot use the settings store " + file.string() + " (" + e.what() +
                   "); progress will not be kept this run");
        return std::make_unique<MemoryStore>();
    }
}

}  // namespace engine
