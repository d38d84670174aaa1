// How far a committed write is made durable: the store's writes are watched through an SQLite file layer that
// counts the syncs it is asked for.
#include <sqlite3.h>

#include <memory>

#include "engine/store/settings_store.hpp"
#include "tests/store/store_test_support.hpp"

namespace engine::store_testing {
namespace {

int gSyncs = 0;
sqlite3_vfs* gReal = nullptr;
bool gMethodsMade = false;

// A file of the counting layer: the real file follows this header in the same allocation.
struct CountedFile {
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* realOf(sqlite3_file* f) {
    return reinterpret_cast<CountedFile*>(f)->real();
}

int countedSync(sqlite3_file* f, int flags) {
    ++gSyncs;
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}

// Every other file call goes straight to the real file.
sqlite3_io_methods gMethods;

int countedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* counted = reinterpret_cast<CountedFile*>(file);
    int rc = gReal->xOpen(gReal, name, counted->real(), flags, outFlags);
    if (rc != SQLITE_OK || !counted->real()->pMethods) {
        file->pMethods = nullptr;
        return rc;
    }
    // Journals and the database have different real methods, so each call forwards to its file's own.
    if (!gMethodsMade) {
        gMethodsMade = true;
        gMethods = *counted->real()->pMethods;
        gMethods.xClose = [](sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); };
        gMethods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
            return realOf(f)->pMethods->xRead(realOf(f), p, n, o);
        };
        gMethods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
            return realOf(f)->pMethods->xWrite(realOf(f), p, n, o);
        };
        gMethods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return realOf(f)->pMethods->xTruncate(realOf(f), size);
        };
        gMethods.xSync = countedSync;
        gMethods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return realOf(f)->pMethods->xFileSize(realOf(f), size);
        };
        gMethods.xLock = [](sqlite3_file* f, int l) { return realOf(f)->pMethods->xLock(realOf(f), l); };
        gMethods.xUnlock = [](sqlite3_file* f, int l) { return realOf(f)->pMethods->xUnlock(realOf(f), l); };
        gMethods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
        };
        gMethods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
        };
        gMethods.xSectorSize = [](sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); };
        gMethods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
        };
        gMethods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
            return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, p);
        };
        gMethods.xShmLock = [](sqlite3_file* f, int offset, int n, int lockFlags) {
            return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, lockFlags);
        };
        gMethods.xShmBarrier = [](sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); };
        gMethods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
        };
        gMethods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return realOf(f)->pMethods->xFetch(realOf(f), o, n, p);
        };
        gMethods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return realOf(f)->pMethods->xUnfetch(realOf(f), o, p);
        };
    }
    file->pMethods = &gMethods;
    return rc;
}

// Made the default for the whole test program once, so the store under test opens its files through it.
void installCountingLayer() {
    static sqlite3_vfs counting = [] {
        gReal = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v = *gReal;
        v.zName = "sync-counting";
        v.szOsFile = static_cast<int>(sizeof(CountedFile)) + gReal->szOsFile;
        v.xOpen = countedOpen;
        return v;
    }();
    static bool installed = sqlite3_vfs_register(&counting, 1) == SQLITE_OK;
    ASSERT_TRUE(installed);
}

// Syncs asked for by `writes` writes after the store is open (the next checkpoint is far more pages away than
// these writes fill).
int syncsPerWrites(const std::filesystem::path& file, StoreSync sync, int writes) {
    auto store = openSettingsStore(file, sync);
    gSyncs = 0;
    for (int i = 0; i < writes; ++i) EXPECT_TRUE(store->setInt("Coins", i));
    return gSyncs;
}

class StoreSyncTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        installCountingLayer();
    }
};

TEST_F(StoreSyncTest, FullSyncsEveryCommittedWriteAndNormalLeavesItToTheSystem) {
    // Normal syncs once, as the write-ahead log starts, and not per write.
    EXPECT_LE(syncsPerWrites(dir_ / "normal.db", StoreSync::Normal, 10), 1);
    EXPECT_GE(syncsPerWrites(dir_ / "full.db", StoreSync::Full, 10), 10);
    EXPECT_TRUE(loggedErrors().empty());
}

}  // namespace
}  // namespace engine::store_testing
