// The SQLite settings store: opening and checking the file, committed writes, and the read copy that
// follows other connections through PRAGMA data_version.
#include "engine/store/sqlite/sqlite_store.hpp"

#include <sqlite3.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace {

using OpenStatus = SqliteStore::OpenStatus;
using OpenResult = SqliteStore::OpenResult;

// Not-a-database and corruption are properties of the file; anything else (permissions, locks, I/O) is a
// property of the situation, and must never get a good file moved aside.
OpenStatus classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenStatus::Damaged : OpenStatus::Unusable;
}

std::string describe(sqlite3* db, int rc) {
    const char* message = db ? sqlite3_errmsg(db) : nullptr;
    return message && *message ? std::string(message) : std::string(sqlite3_errstr(rc));
}

OpenResult failure(OpenStatus status, std::string reason) {
    return {nullptr, status, std::move(reason)};
}

OpenResult failure(sqlite3* db, int rc, std::string_view doing) {
    return failure(classify(rc), std::string(doing) + ": " + describe(db, rc));
}

// Runs `sql` once, handing every row to `onRow`. Only for fixed statements with no parameters.
int forEachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (onRow) onRow(stmt);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The file is ours when it has a settings table we can read and write as (key TEXT primary key, value
// INTEGER). NOT NULL on value is not demanded: its absence breaks nothing, and moving a player's progress
// aside over it would. A TEXT key is demanded, because any other affinity would turn "007" into 7.
struct ColumnInfo {
    std::string name;
    std::string type;
    int primaryKey = 0;
};

int checkSchema(sqlite3* db, std::string* problem) {
    std::vector<std::string> tables;
    int rc = forEachRow(db,
                        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                        "ESCAPE '\\' ORDER BY name",
                        [&](sqlite3_stmt* stmt) { tables.push_back(columnText(stmt, 0)); });
    if (rc != SQLITE_OK) return rc;

    if (std::find(tables.begin(), tables.end(), "settings") == tables.end()) {
        if (tables.empty()) return SQLITE_OK;
        std::string names;
        for (const auto& table : tables) names += (names.empty() ? "" : ", ") + table;
        *problem = "it is a database of something else (tables: " + names + ") with no settings table";
        return SQLITE_OK;
    }

    std::vector<ColumnInfo> columns;
    rc = forEachRow(db, "PRAGMA table_info(settings)", [&](sqlite3_stmt* stmt) {
        columns.push_back({columnText(stmt, 1), columnText(stmt, 2), sqlite3_column_int(stmt, 5)});
    });
    if (rc != SQLITE_OK) return rc;
    const bool shaped = columns.size() == 2 && columns[0].name == "key" &&
                        equalsIgnoringCase(columns[0].type, "TEXT") && columns[0].primaryKey == 1 &&
                        columns[1].name == "value" && equalsIgnoringCase(columns[1].type, "INTEGER") &&
                        columns[1].primaryKey == 0;
    if (!shaped) {
        std::string shape;
        for (const auto& column : columns) {
            shape += (shape.empty() ? "" : ", ") + column.name +
                     (column.type.empty() ? "" : " " + column.type) +
                     (column.primaryKey ? " PRIMARY KEY" : "");
        }
        *problem = "its settings table has the wrong shape (" + shape + ")";
    }
    return SQLITE_OK;
}

// SQLite answers BUSY at once, without its busy handler, where waiting could deadlock (switching the
// journal mode, upgrading a read lock). Here nothing else is held, so waiting and trying again is safe.
int retryWhileBusy(std::chrono::milliseconds timeout, const std::function<int()>& attempt) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int rc;
    while (((rc = attempt()) & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return rc;
}

// WITHOUT ROWID keeps the rows in the key's own b-tree, so a write updates one tree instead of two.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID";

// A new store is built complete under a private name and linked into place, which fails if another
// instance got there first. So `file` never exists half made: an empty or short file is always damage, and
// two first starts never race to switch one file's journal mode.
std::string createFile(const std::filesystem::path& file) {
    static int counter = 0;
    const std::filesystem::path temp =
        file.string() + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    std::string reason = rc == SQLITE_OK ? "" : "cannot create the file: " + describe(db, rc);
    sqlite3_close(db);
    if (reason.empty() && ::link(temp.c_str(), file.c_str()) != 0 && errno != EEXIST)
        reason = std::string("cannot create the file: ") + std::strerror(errno);
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(temp.string() + suffix, ec);
    return reason;
}

// A start killed while it built a new file leaves the private copy behind, under the name of a process
// that no longer runs. A copy whose process still runs may be another instance's file in the making.
void removeLeftovers(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".new-";
    std::error_code ec;
    std::vector<std::filesystem::path> leftovers;
    const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            leftovers.push_back(it->path());
    }
    for (const auto& leftover : leftovers) std::filesystem::remove(leftover, ec);
}

// What is wrong with the file before SQLite sees it, or "". SQLite would silently treat a file shorter than
// its header as a new database, and stall on a shared-memory file it cannot map.
std::string checkFiles(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size < 100)
        return "the file is only " + std::to_string(size) + " bytes, too short for a database";
    for (const char* suffix : {"-wal", "-shm"}) {
        const auto type = std::filesystem::symlink_status(file.string() + suffix, ec).type();
        if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found)
            return std::string("its ") + suffix + " file is not a regular file";
    }
    return "";
}

int clampToInt(sqlite3_int64 value) {
    // Only another program could have put a wider number there; the nearest int beats a wrapped one.
    return static_cast<int>(
        std::clamp<sqlite3_int64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

OpenResult SqliteStore::open(const std::filesystem::path& file, const Options& options) {
    std::error_code ec;
    removeLeftovers(file);
    if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found) {
        if (std::string reason = createFile(file); !reason.empty())
            return failure(OpenStatus::Unusable, reason);
    }
    if (std::string problem = checkFiles(file); !problem.empty())
        return failure(OpenStatus::Damaged, problem);
    sqlite3* raw = nullptr;
    // No-follow: a link could point the game's writes at any file of the user's.
    const int openRc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // From here the store owns the handle, so every early return below closes it.
    std::unique_ptr<SqliteStore> store(new SqliteStore(raw, file));
    sqlite3* db = raw;
    if (openRc != SQLITE_OK) return failure(db, openRc, "cannot open the file");
    if (sqlite3_db_readonly(db, "main") == 1) return failure(OpenStatus::Unusable, "the file is read-only");

    // Closing the last connection would checkpoint the WAL into the file, changing a file that may yet be
    // judged damaged and moved aside as evidence. Turned back on once the file is known to be ours.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Two instances on one file wait for each other's write lock rather than fail at once.
    sqlite3_busy_timeout(db, static_cast<int>(options.busyTimeout.count()));

    // Everything about the file is judged before anything is written to it, so a file moved aside as
    // damaged is exactly what was found. The first statement is the first real read of the file, which is
    // where a file that is not a database shows.
    std::vector<std::string> check;
    int rc = retryWhileBusy(options.busyTimeout, [&] {
        check.clear();
        return forEachRow(db, "PRAGMA quick_check",
                          [&](sqlite3_stmt* stmt) { check.push_back(columnText(stmt, 0)); });
    });
    if (rc != SQLITE_OK) return failure(db, rc, "cannot check the file");
    if (check.size() != 1 || check[0] != "ok") {
        return failure(
            OpenStatus::Damaged,
            "integrity check failed: " + (check.empty() ? "no answer" : log::excerpt(check[0], 160)) +
                (check.size() > 1 ? " (and " + std::to_string(check.size() - 1) + " more)" : ""));
    }

    std::string problem;
    rc = checkSchema(db, &problem);
    if (rc != SQLITE_OK) return failure(db, rc, "cannot read the file's tables");
    if (!problem.empty()) return failure(OpenStatus::Damaged, problem);

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    std::string journalMode;
    rc = retryWhileBusy(options.busyTimeout, [&] {
        return forEachRow(db, "PRAGMA journal_mode=WAL",
                          [&](sqlite3_stmt* stmt) { journalMode = columnText(stmt, 0); });
    });
    if (rc != SQLITE_OK) return failure(db, rc, "cannot switch the file to write-ahead logging");
    if (!equalsIgnoringCase(journalMode, "wal")) {
        log::warning("settings store " + file.string() + " could not use write-ahead logging (journal mode " +
                     journalMode + "); saves stay safe but are slower");
    }
    // In WAL mode NORMAL commits without an fsync: a commit survives the process being killed (the OS
    // holds it) but the last few may be lost to a power cut or kernel crash. For game progress that
    // trade is the default; FULL, an fsync on every commit, is there for those who want the other one.
    const char* sync =
        options.sync == StoreSync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    rc = retryWhileBusy(options.busyTimeout,
                        [&] { return sqlite3_exec(db, sync, nullptr, nullptr, nullptr); });
    if (rc != SQLITE_OK) return failure(db, rc, "cannot configure the file");

    rc = retryWhileBusy(options.busyTimeout,
                        [&] { return sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr); });
    if (rc != SQLITE_OK) return failure(db, rc, "cannot create the settings table");

    std::string reason;
    if (!store->prepareStatements(&reason) || !store->readDataVersion(&store->knownDataVersion_, &reason) ||
        !store->reload(&reason)) {
        return failure(classify(sqlite3_errcode(db)), reason);
    }
    return {std::move(store), OpenStatus::Opened, {}};
}

SqliteStore::SqliteStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(selectAll_);
    sqlite3_finalize(dataVersion_);
    sqlite3_close(db_);
}

bool SqliteStore::prepareStatements(std::string* reason) {
    const auto prepare = [&](const char* sql, sqlite3_stmt** stmt) {
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) *reason = "cannot prepare a statement: " + describe(db_, rc);
        return rc == SQLITE_OK;
    };
    return prepare(
               "INSERT INTO settings(key, value) VALUES(?1, ?2) "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               &upsert_) &&
           prepare("SELECT key, value FROM settings", &selectAll_) &&
           prepare("PRAGMA data_version", &dataVersion_);
}

bool SqliteStore::readDataVersion(std::int64_t* version, std::string* reason) {
    const int rc = sqlite3_step(dataVersion_);
    if (rc == SQLITE_ROW) *version = sqlite3_column_int64(dataVersion_, 0);
    // Reset at once: a statement left mid-way keeps a read transaction open and stalls checkpoints.
    sqlite3_reset(dataVersion_);
    if (rc != SQLITE_ROW) *reason = "cannot read the data version: " + describe(db_, rc);
    return rc == SQLITE_ROW;
}

bool SqliteStore::reload(std::string* reason) {
    MemoryStore fresh;
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        fresh.setInt(columnText(selectAll_, 0), clampToInt(sqlite3_column_int64(selectAll_, 1)));
    }
    if (rc != SQLITE_DONE) *reason = "cannot read the settings: " + describe(db_, rc);
    sqlite3_reset(selectAll_);
    if (rc != SQLITE_DONE) return false;
    values_ = std::move(fresh);
    return true;
}

void SqliteStore::catchUp() {
    std::int64_t version = 0;
    std::string reason;
    bool ok = readDataVersion(&version, &reason);
    if (ok && (stale_ || version != knownDataVersion_)) {
        ok = reload(&reason);
        if (ok) {
            knownDataVersion_ = version;
            stale_ = false;
        }
    }
    if (ok) {
        refreshFailureLogged_ = false;
    } else if (!refreshFailureLogged_) {
        refreshFailureLogged_ = true;
        log::warning("settings store " + file_.string() + " cannot be re-read (" + reason +
                     "); serving the values last read");
    }
}

int SqliteStore::getInt(std::string_view key) {
    catchUp();
    return values_.getInt(key);
}

bool SqliteStore::setInt(std::string_view key, int value) {
    assert(upsert_ && "open() hands out a store only once its statements are prepared");
    // A default string_view has no data pointer, and binding a null pointer would bind NULL, not "".
    const char* text = key.data() ? key.data() : "";
    sqlite3_bind_text64(upsert_, 1, text, key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(upsert_, 2, value);
    // Autocommit: the statement is its own transaction, committed to the WAL before step returns.
    const int rc = sqlite3_step(upsert_);
    const std::string reason = rc == SQLITE_DONE ? std::string() : describe(db_, rc);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
        // The copy is left as it was and marked stale: the next read takes the file's word for what is
        // stored, which is the old value unless the error was reported after the commit landed.
        stale_ = true;
        log::error("settings store " + file_.string() + " could not save \"" + std::string(key) +
                   "\" = " + std::to_string(value) + ": " + reason);
        return false;
    }
    return values_.setInt(key, value);
}

std::map<std::string, int> SqliteStore::snapshot() {
    catchUp();
    return values_.snapshot();
}

}  // namespace engine
