// Opening a file that is not a usable settings store: damaged files are moved aside untouched for a fresh
// store, good or empty files are left alone, and when no file can be used the game runs on memory.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/store/memory/memory_store.hpp"
#include "engine/store/sqlite/sqlite_store.hpp"
#include "tests/store/store_test_support.hpp"

namespace engine::store_testing {
namespace {

namespace fs = std::filesystem;

void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store with enough rows to span pages, then its table's root page overwritten.
void corruptStore(const fs::path& file) {
    {
        auto store = openSettingsStore(file);
        for (int i = 0; i < 2000; ++i) ASSERT_TRUE(store->setInt("key " + std::to_string(i), i));
    }
    std::string bytes = readBytes(file);
    ASSERT_GE(bytes.size(), 3u * 4096);
    bytes.replace(4096, 4096, garbage(4096));
    writeBytes(file, bytes);
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path& file)> damage;
};

const DamageCase kDamageCases[] = {
    {"GarbageBytes", [](const fs::path& file) { writeBytes(file, garbage(8192)); }},
    {"GarbageWithCompanions",
     [](const fs::path& file) {
         writeBytes(file, garbage(8192));
         writeBytes(file.string() + "-wal", garbage(4096));
         writeBytes(file.string() + "-shm", garbage(4096));
     }},
    {"CorruptPage", corruptStore},
    {"UnrelatedSchema",
     [](const fs::path& file) {
         runSql(
             file,
             "CREATE TABLE players(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO players VALUES(1, 'x')");
     }},
    // SQLite would take a file shorter than its header for a new database and overwrite it.
    {"EmptyFile", [](const fs::path& file) { writeBytes(file, ""); }},
    {"OneByte", [](const fs::path& file) { writeBytes(file, "x"); }},
    {"ShmIsADirectory",
     [](const fs::path& file) {
         corruptStore(file);
         writeBytes(file.string() + "-wal", garbage(40960));
         fs::create_directory(file.string() + "-shm");
     }},
    {"SettingsTableOfWrongShape",
     [](const fs::path& file) { runSql(file, "CREATE TABLE settings(name TEXT, amount REAL)"); }},
    // A number key would read "007" back as "7".
    {"SettingsTableWithANumberKey",
     [](const fs::path& file) {
         runSql(file, "CREATE TABLE settings(key INTEGER PRIMARY KEY, value INTEGER)");
     }},
};

class DamagedStore : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStore, IsMovedAsideUntouchedAndAFreshStoreIsUsed) {
    const fs::path file = dir_ / "settings.db";
    GetParam().damage(file);
    const std::string original = readBytes(file);
    const bool hadWal = fs::exists(file.string() + "-wal");
    const std::string originalWal = readBytes(file.string() + "-wal");
    log::clearCapture();

    auto store = openSettingsStore(file);

    std::vector<fs::path> asides;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, std::regex(R"(settings\.db\.damaged-\d{8}T\d{6}Z)")))
            asides.push_back(entry.path());
    }
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(readBytes(asides[0]), original);
    // A WAL left at the original path would be replayed into the fresh store.
    if (hadWal) {
        EXPECT_EQ(readBytes(asides[0].string() + "-wal"), originalWal);
    }

    const auto errors = loggedErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_LT(errors[0].size(), 600u) << errors[0];
    EXPECT_NE(errors[0].find("damaged"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(asides[0].string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("fresh"), std::string::npos) << errors[0];

    ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr) << "fell back to memory";
    EXPECT_EQ(store->getInt("key 1"), 0);
    ASSERT_TRUE(store->setInt("Coins", 7));
    store.reset();
    log::clearCapture();
    EXPECT_EQ(openSettingsStore(file)->getInt("Coins"), 7);
    EXPECT_TRUE(loggedErrors().empty()) << "the fresh store was itself judged damaged";
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedStore, ::testing::ValuesIn(kDamageCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StoreTest, TwoDamagedFilesInOneSecondAreBothKept) {
    const fs::path file = dir_ / "settings.db";
    for (std::size_t size : {4096u, 8192u}) {
        writeBytes(file, garbage(size));
        ASSERT_NE(dynamic_cast<SqliteStore*>(openSettingsStore(file).get()), nullptr);
    }
    EXPECT_EQ(asideContents(dir_ / "settings.db"), (std::vector<std::string>{garbage(4096), garbage(8192)}));
}

TEST_F(StoreTest, AFileLockedByAnotherProgramIsNotTakenForDamaged) {
    const fs::path file = dir_ / "settings.db";
    runSql(file,
           "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER); INSERT INTO settings VALUES('Coins', "
           "5)");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto locked = SqliteStore::open(file, SqliteStore::Options{std::chrono::milliseconds(50)});
    EXPECT_EQ(locked.status, SqliteStore::OpenStatus::Unusable) << locked.reason;
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(openSettingsStore(file)->getInt("Coins"), 5);
    EXPECT_TRUE(asideContents(dir_ / "settings.db").empty());
}

// A start killed while it built its new file leaves that file behind; the next start clears it away, but
// not a file that a running instance may still be making.
TEST_F(StoreTest, LeftoversOfAKilledFirstStartAreRemovedButNotThoseOfARunningOne) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string dead = (dir_ / "settings.db.new-").string() + std::to_string(gone) + "-1";
    const std::string running = (dir_ / "settings.db.new-").string() + std::to_string(getpid()) + "-7";
    for (const std::string& leftover : {dead, dead + "-wal", dead + "-shm", running})
        writeBytes(leftover, garbage(100));

    auto store = openSettingsStore(dir_ / "settings.db");

    EXPECT_FALSE(fs::exists(dead));
    EXPECT_FALSE(fs::exists(dead + "-wal"));
    EXPECT_FALSE(fs::exists(dead + "-shm"));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(loggedErrors().empty());
}

TEST_F(StoreTest, MissingDirectoryMakesAFreshStore) {
    const fs::path nested = dir_ / "save" / "slot 1" / "settings.db";
    for (const auto& file : {nested}) {
        auto store = openSettingsStore(file);
        ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr) << file;
        ASSERT_TRUE(store->setInt("Coins", 3));
        store.reset();
        EXPECT_EQ(openSettingsStore(file)->getInt("Coins"), 3) << file;
    }
    EXPECT_TRUE(loggedErrors().empty());
}

TEST_F(StoreTest, SymbolicLinkIsMovedAsideNotFollowed) {
    const fs::path outside = dir_ / "outside.txt";
    writeBytes(outside, "the user's own file");
    const fs::path dangling = dir_ / "nowhere.db";
    for (const fs::path& target : {outside, dangling}) {
        const fs::path file = dir_ / ("link-" + target.stem().string() + ".db");
        fs::create_symlink(target, file);
        log::clearCapture();
        auto store = openSettingsStore(file);
        ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
        ASSERT_TRUE(store->setInt("Coins", 9));
        const auto errors = loggedErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("was a symbolic link; moved it to"), std::string::npos) << errors[0];
        EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
    }
    EXPECT_EQ(readBytes(outside), "the user's own file");
    EXPECT_FALSE(fs::exists(dangling)) << "a dangling link made its target";
}

// Permission bits would be the natural way to make a path unusable, but they do not stop root; a regular
// file where a directory should be, or a directory where the file should be, stops everyone.
struct UnusableCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;
};

const UnusableCase kUnusableCases[] = {
    {"ParentIsAFile",
     [](const fs::path& dir) {
         writeBytes(dir / "not a dir", "x");
         return dir / "not a dir" / "settings.db";
     }},
    {"FileIsADirectory",
     [](const fs::path& dir) {
         fs::create_directory(dir / "settings.db");
         return dir / "settings.db";
     }},
};

class UnusablePath : public StoreTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusablePath, FallsBackToMemoryAndSaysSo) {
    const fs::path file = GetParam().make(dir_.path());
    auto store = openSettingsStore(file);

    ASSERT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    const auto errors = loggedErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("progress will not be kept"), std::string::npos) << errors[0];
    ASSERT_TRUE(store->setInt("Coins", 5));
    EXPECT_EQ(store->getInt("Coins"), 5);
    // Nothing was moved aside: an unusable path is not a damaged file.
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, UnusablePath, ::testing::ValuesIn(kUnusableCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace engine::store_testing

namespace engine::store_testing {
namespace {

// A store as a killed game leaves it: the file, a WAL holding recent commits and the shared-memory index.
std::map<std::string, std::string> leftByAKilledGame(const fs::path& file) {
    auto store = openSettingsStore(file);
    for (int i = 0; i < 300; ++i) EXPECT_TRUE(store->setInt("key " + std::to_string(i), i));
    std::map<std::string, std::string> files;
    for (const char* suffix : {"", "-wal", "-shm"}) files[suffix] = readBytes(file.string() + suffix);
    return files;
}

// scripts/store_crash_test sets DS_STORE_FLIPS for the long run: that many random offsets in each file as
// well as the fixed ones.
int randomOffsets() {
    const char* flips = std::getenv("DS_STORE_FLIPS");
    return flips ? std::max(0, std::atoi(flips)) : 0;
}

// Byte flips and truncations of each of the three files at every kind of offset: header, first page, page
// boundaries, the middle and the end. Whatever is found, the store opens and takes writes, with at most one
// line said about it.
TEST_F(StoreTest, FlipsAndTruncationsOfEveryFileRecoverWithAtMostOneLine) {
    const auto original = leftByAKilledGame(dir_ / "original.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int cases = 0, lines = 0;
    for (const auto& [damagedSuffix, bytes] : original) {
        const std::size_t size = bytes.size();
        ASSERT_GT(size, 0u) << "no " << damagedSuffix << " to damage";
        std::vector<std::size_t> offsets = {0, 1, 18, 28, 31, 56, 99, 100, 4095, 4096, size / 2, size - 1};
        std::uniform_int_distribution<std::size_t> anywhere(0, size - 1);
        for (int i = randomOffsets(); i > 0; --i) offsets.push_back(anywhere(random));
        for (std::size_t offset : offsets) {
            if (offset >= size) continue;
            for (bool truncate : {false, true}) {
                // A folder per case, removed after it: a long run would otherwise fill the disk.
                const fs::path folder = dir_ / ("case-" + std::to_string(cases++));
                fs::create_directory(folder);
                const fs::path file = folder / "settings.db";
                for (const auto& [suffix, content] : original) {
                    std::string copy = content;
                    if (suffix == damagedSuffix) {
                        if (truncate)
                            copy.resize(offset);
                        else
                            copy[offset] = static_cast<char>(copy[offset] ^ 0x5A);
                    }
                    writeBytes(file.string() + suffix, copy);
                }
                log::clearCapture();
                auto store = openSettingsStore(file);
                const std::string what = "settings.db" + damagedSuffix +
                                         (truncate ? " cut at " : " flipped at ") + std::to_string(offset);
                EXPECT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr) << what;
                EXPECT_TRUE(store->setInt("after", 1)) << what;
                EXPECT_LE(loggedErrors().size(), 1u) << what;
                lines += static_cast<int>(loggedErrors().size());
                store.reset();
                fs::remove_all(folder);
            }
        }
    }
    std::cout << cases << " flipped or cut files opened, " << lines << " of them with a line\n";
}

}  // namespace
}  // namespace engine::store_testing
