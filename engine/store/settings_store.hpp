// The settings store: integer values under string keys, 0 when a key was never written.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

// How far a committed write is durable. Normal: it survives the process being killed, but the last few may
// be lost to a power cut or kernel crash. Full: it survives those too, at the price of an fsync per write.
enum class StoreSync { Normal, Full };

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The value stored under `key`, or 0 when the key was never written.
    virtual int getInt(std::string_view key) = 0;
    // Replaces the value under `key`. Returns only once the write is durable (committed); returns false,
    // after logging why, when it could not be stored.
    virtual bool setInt(std::string_view key, int value) = 0;

    // The store game code reads and writes: the one in the current runtime's context, put there by the
    // program (or a test world) at start-up. With none, reads give 0 and writes are refused with a log line.
    static SettingsStore& current();
};

// Opens (creating if needed) the SQLite store at `file`. Never fails: a damaged file is moved aside with a
// log line, and when no file can be used at all the result is a memory store, with an error line saying
// that progress will not be kept.
std::unique_ptr<SettingsStore> openSettingsStore(const std::filesystem::path& file,
                                                 StoreSync sync = StoreSync::Normal);

}  // namespace engine
