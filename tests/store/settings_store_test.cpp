// What every settings store promises (absent keys, verbatim keys, the whole int range), and what the SQLite
// store adds: values survive a reopen, two connections stay coherent, a locked file waits or fails cleanly.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/store/memory/memory_store.hpp"
#include "engine/store/sqlite/sqlite_store.hpp"
#include "tests/store/store_test_support.hpp"

namespace engine::store_testing {
namespace {

using namespace std::string_literals;
using Contents = std::map<std::string, int>;

// Keys that differ only in case, that would break SQL if ever pasted into it, or that a C string would cut.
const Contents kAwkwardEntries = {
    {"Coins", 1},
    {"coins", 2},
    {"COINS", 3},
    {"a'); DROP TABLE settings;--", 4},
    {"\"; DELETE FROM settings; --", 5},
    {"?1", 6},
    {"", 7},
    {"nul\0inside"s, 8},
    {"nul", 9},
    {"r\xC3\xA4tsel \xE2\x9C\x93", 10},
    {std::string(1000, 'x'), 11},
    {"min", INT_MIN},
    {"max", INT_MAX},
    {"minus one", -1},
    {"zero", 0},
};

// A fatal assertion leaves only this helper, so after a failed write the remaining entries are
// skipped but the calling test still runs on.
void writeAll(SettingsStore& store, const Contents& entries) {
    for (const auto& [key, value] : entries) ASSERT_TRUE(store.setInt(key, value)) << key;
}

// Checks without stopping, so each wrong key is reported. It shows keys running together only
// because writeAll has finished first: a store that ignored case would read 2 for "COINS", "Coins"
// and "coins" alike, since the map writes "coins" last of the three.
void expectAll(SettingsStore& store, const Contents& entries) {
    for (const auto& [key, value] : entries) EXPECT_EQ(store.getInt(key), value) << "key \"" << key << '"';
}

// One store kind to run the shared tests against; the name becomes the test's suffix, and open
// gets the test's own directory, which the memory store ignores.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path& dir)> open;
};

class EveryStore : public StoreTest, public ::testing::WithParamInterface<Backend> {
protected:
    // Opened while the fixture is constructed, which works because the base classes, and so dir_
    // and the parameter, are ready before this member. It is also destroyed before them, so the
    // store closes while dir_ still exists.
    std::unique_ptr<SettingsStore> store_ = GetParam().open(dir_.path());
};

TEST_P(EveryStore, AbsentKeyReadsZeroAndWritesReadBack) {
    EXPECT_EQ(store_->getInt("never written"), 0);
    ASSERT_TRUE(store_->setInt("Coins", 10));
    ASSERT_TRUE(store_->setInt("Coins", 25));
    EXPECT_EQ(store_->getInt("Coins"), 25);
    EXPECT_EQ(store_->getInt("never written"), 0);
}

TEST_P(EveryStore, AwkwardKeysAndExtremeValuesAreKeptVerbatimAndApart) {
    writeAll(*store_, kAwkwardEntries);
    expectAll(*store_, kAwkwardEntries);
    // This key is four characters long, the last one a NUL, and was never written. A store that
    // cut keys at the NUL would take it for "nul" and find a value.
    EXPECT_EQ(store_->getInt("nul\0"s), 0);
    EXPECT_TRUE(loggedErrors().empty());
}

TEST_P(EveryStore, DefaultStringViewIsTheEmptyKey) {
    // A default view has a null data pointer, which SQLite binds as NULL and not as empty text, so
    // it needs to be treated the same as "".
    ASSERT_TRUE(store_->setInt(std::string_view{}, 42));
    EXPECT_EQ(store_->getInt(""), 42);
}

INSTANTIATE_TEST_SUITE_P(Backends, EveryStore,
                         ::testing::Values(Backend{"Memory",
                                                   [](const std::filesystem::path&) {
                                                       return std::unique_ptr<SettingsStore>(
                                                           std::make_unique<MemoryStore>());
                                                   }},
                                           Backend{"Sqlite",
                                                   [](const std::filesystem::path& dir) {
                                                       return openSettingsStore(dir / "settings.db");
                                                   }}),
                         [](const auto& test) { return std::string(test.param.name); });

class SqliteStoreTest : public StoreTest {
protected:
    std::filesystem::path file_ = dir_ / "settings.db";

    // Opens without the fallback of openSettingsStore, so a store that can't be opened fails here
    // with its reason. That failure doesn't stop the test, hence the callers that check the
    // pointer before using it.
    std::unique_ptr<SqliteStore> openDirect(std::chrono::milliseconds busyTimeout = std::chrono::seconds(3)) {
        auto result = SqliteStore::open(file_, SqliteStore::Options{busyTimeout});
        EXPECT_EQ(result.status, SqliteStore::OpenStatus::Opened) << result.reason;
        return std::move(result.store);
    }
};

TEST_F(SqliteStoreTest, EverythingSurvivesReopenIntact) {
    {
        // The scope closes this store before the next one opens, so what is read back comes from
        // the file.
        auto store = openSettingsStore(file_);
        writeAll(*store, kAwkwardEntries);
        ASSERT_TRUE(store->setInt("Coins", 99));
    }
    auto reopened = openDirect();
    ASSERT_TRUE(reopened);
    Contents expected = kAwkwardEntries;
    expected["Coins"] = 99;
    // The whole contents, so a key mangled into another or a table emptied by an injected key both show.
    EXPECT_EQ(reopened->snapshot(), expected);
    EXPECT_TRUE(loggedErrors().empty());
}

TEST_F(SqliteStoreTest, ANumberTooWideForAnIntReadsAsTheNearestInt) {
    // Opened and closed at once just to create the file and its settings table for the plain
    // connection below.
    openDirect().reset();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // SQLite integers hold 64 bits, so these values are stored whole. Merely dropping the high
    // bits on reading would turn 9999999999 into 1410065407, a believable but wrong number.
    EXPECT_EQ(sqlite3_exec(other, "INSERT INTO settings VALUES('high', 9999999999), ('low', -9999999999)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(openDirect()->snapshot(), (Contents{{"high", INT_MAX}, {"low", INT_MIN}}));
}

TEST_F(SqliteStoreTest, TwoConnectionsSeeEachOthersWrites) {
    auto first = openDirect();
    auto second = openDirect();
    ASSERT_TRUE(first && second);

    ASSERT_TRUE(first->setInt("Coins", 1));
    EXPECT_EQ(second->getInt("Coins"), 1);
    // The second now holds Coins in its copy; a later write by the first must still replace it.
    ASSERT_TRUE(first->setInt("Coins", 2));
    // Two writes fall between the second store's reads, so it has to pick up both a changed key
    // and a new one.
    ASSERT_TRUE(first->setInt("Lessons", 3));
    EXPECT_EQ(second->getInt("Coins"), 2);
    EXPECT_EQ(second->getInt("Lessons"), 3);

    ASSERT_TRUE(second->setInt("Coins", 4));
    EXPECT_EQ(first->getInt("Coins"), 4);
    EXPECT_EQ(first->snapshot(), second->snapshot());
}

// Holds the file's write lock the way another running instance in mid-write would.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        // IMMEDIATE takes the write lock now; a plain BEGIN would wait until the first write and
        // block nobody. Other connections can still read.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    ~WriteLock() {
        release();
        sqlite3_close(db_);
    }
    // May be called early by a test and again by the destructor; held_ makes the second call do
    // nothing.
    void release() {
        if (held_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        held_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = true;
};

TEST_F(SqliteStoreTest, WriteWaitsForAnotherWriterToFinish) {
    auto store = openDirect(std::chrono::seconds(5));
    ASSERT_TRUE(store);
    WriteLock lock(file_);
    // Frees the lock after 150 ms, well inside the store's five-second timeout, so the write
    // should wait and then succeed.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        lock.release();
    });
    // The releaser is already running, so part of its 150 ms may be gone by now; the check below
    // therefore asks for only 100.
    const auto start = std::chrono::steady_clock::now();
    const bool stored = store->setInt("Coins", 5);
    const auto waited = std::chrono::steady_clock::now() - start;
    // Joined before lock goes out of scope, as both the thread and the destructor use the
    // connection and held_.
    releaser.join();

    EXPECT_TRUE(stored);
    // Guards the test itself: had the lock been gone already, nothing above would have waited.
    EXPECT_GE(waited, std::chrono::milliseconds(100));
    EXPECT_EQ(openDirect()->getInt("Coins"), 5);
    EXPECT_TRUE(loggedErrors().empty());
}

TEST_F(SqliteStoreTest, WriteThatCannotGetTheLockFailsLoudlyAndStoresNothing) {
    auto store = openDirect(std::chrono::milliseconds(50));
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->setInt("Coins", 1));
    {
        WriteLock lock(file_);
        EXPECT_FALSE(store->setInt("Coins", 2));
        EXPECT_FALSE(store->setInt("New key", 3));
        // A refused write must not linger in the store's own copy either: the old value stays and
        // the new key remains absent.
        EXPECT_EQ(store->getInt("Coins"), 1);
        EXPECT_EQ(store->getInt("New key"), 0);
    }
    const auto errors = loggedErrors();
    // One line for each refused write, in the order they were tried.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"Coins\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("locked"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"New key\""), std::string::npos) << errors[1];

    // Once the other writer is done the store carries on as if nothing happened.
    ASSERT_TRUE(store->setInt("Coins", 4));
    EXPECT_EQ(openDirect()->snapshot(), (Contents{{"Coins", 4}}));
}

}  // namespace
}  // namespace engine::store_testing

namespace engine::store_testing {
namespace {

// Two instances started together on a directory with no store yet: neither may fall back to memory.
TEST_F(SqliteStoreTest, SimultaneousFirstStartsBothKeepTheirWrites) {
    for (int round = 0; round < 40; ++round) {
        // A new name each round, so every round is a true first start and the two processes get
        // another chance to collide.
        const std::filesystem::path file = dir_ / ("first-" + std::to_string(round) + ".db");
        pid_t children[2];
        for (int i = 0; i < 2; ++i) {
            children[i] = fork();
            ASSERT_GE(children[i], 0);
            if (children[i] == 0) {
                auto store = openSettingsStore(file);
                // The type is checked as well because a memory store would accept the write too,
                // then lose it with the process.
                const bool kept =
                    dynamic_cast<SqliteStore*>(store.get()) && store->setInt("Writer" + std::to_string(i), 1);
                // Skips destructors and exit handlers, so the child never runs the parent's test
                // teardown. The store isn't closed either, so the write must already be in the
                // file when setInt returns.
                _exit(kept ? 0 : 1);
            }
        }
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        auto store = openSettingsStore(file);
        // An absent key reads 0, so a sum of 1 means one process's write was lost, for instance
        // because the other replaced its file.
        EXPECT_EQ(store->getInt("Writer0") + store->getInt("Writer1"), 2) << "round " << round;
    }
    EXPECT_TRUE(loggedErrors().empty());
}

}  // namespace
}  // namespace engine::store_testing
