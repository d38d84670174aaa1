// The settings store's file: the input becomes settings.db (and, past a marker, its -wal), then the store is
// opened, read, written and reopened. It must open or fall back with a line, never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/store/settings_store.hpp"

namespace {

void write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder of the process's own, removed when it exits: a fuzzing run starts many processes.
struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fuzz_store_" + std::to_string(::getpid()));
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder = [] {
        engine::log::setEchoToStderr(false);
        return Folder{};
    }();
    const std::filesystem::path& dir = folder.path;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto marker = bytes.find("--WAL--");
    write(dir / "settings.db", bytes.substr(0, marker));
    if (marker != std::string_view::npos) write(dir / "settings.db-wal", bytes.substr(marker + 7));
    {
        auto store = engine::openSettingsStore(dir / "settings.db");
        store->getInt("Coins");
        store->setInt("Coins", 5);
    }
    auto again = engine::openSettingsStore(dir / "settings.db");
    again->getInt("Coins");
    engine::log::clearCapture();
    return 0;
}
