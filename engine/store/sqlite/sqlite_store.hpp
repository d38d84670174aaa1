// The settings store kept in an SQLite file: every write committed before it returns, reads served from an
// in-memory copy that follows writes made by other processes on the same file.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/memory/memory_store.hpp"
#include "engine/store/settings_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public SettingsStore {
public:
    struct Options {
        // How long a write waits for another instance holding the file's write lock before it gives up.
        std::chrono::milliseconds busyTimeout{3000};
        StoreSync sync = StoreSync::Normal;
    };

    enum class OpenStatus {
        Opened,
        // The file is not a database, is corrupt, or is a database of something other than settings;
        // the caller decides what to do with it (the store never moves or deletes files itself).
        Damaged,
        // The file could not be used for another reason (no such directory, no permission, locked, ...).
        Unusable,
    };

    struct OpenResult {
        std::unique_ptr<SqliteStore> store;  // set only when status is Opened
        OpenStatus status = OpenStatus::Unusable;
        std::string reason;  // why it was not opened, for the log
    };

    // Opens or creates the store at `file`. Logs no errors: what a failure means is for the caller to say.
    static OpenResult open(const std::filesystem::path& file, const Options& options);
    static OpenResult open(const std::filesystem::path& file) { return open(file, Options{}); }

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(std::string_view key) override;
    bool setInt(std::string_view key, int value) override;

    // Every stored value, ordered by key, after catching up with other writers.
    std::map<std::string, int> snapshot();

private:
    SqliteStore(sqlite3* db, std::filesystem::path file);
    bool prepareStatements(std::string* reason);
    // Re-reads the in-memory copy when another connection committed since it was last read.
    void catchUp();
    bool reload(std::string* reason);
    bool readDataVersion(std::int64_t* version, std::string* reason);

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    sqlite3_stmt* dataVersion_ = nullptr;
    MemoryStore values_;  // the in-memory copy reads are served from
    std::int64_t knownDataVersion_ = -1;
    // Set after a failed write, so the next read takes the file's word for what is stored.
    bool stale_ = false;
    // Keeps a file that keeps failing to refresh from filling the log with one line per read.
    bool refreshFailureLogged_ = false;
};

}  // namespace engine
