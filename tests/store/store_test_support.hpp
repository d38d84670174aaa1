// Shared pieces of the store tests: a temporary directory per test, raw file bytes, damaged files and what
// was moved aside, and the captured log.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace engine::store_testing {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "store_test_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string garbage(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
    return bytes;
}

// What was moved aside from `file`, without the companions that went with it.
inline std::vector<std::string> asideContents(const std::filesystem::path& file) {
    const std::regex aside(std::regex_replace(file.filename().string(), std::regex(R"([.])"), R"(\.)") +
                           R"(\.damaged-\d{8}T\d{6}Z(-\d+)?)");
    std::vector<std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (std::regex_match(entry.path().filename().string(), aside))
            contents.push_back(readBytes(entry.path()));
    std::sort(contents.begin(), contents.end());
    return contents;
}

inline std::vector<std::string> loggedErrors() {
    std::vector<std::string> errors;
    for (const auto& line : log::captured()) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
}

// Each test starts with an empty, silent log and its own directory.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setEchoToStderr(false);
        log::clearCapture();
    }
    void TearDown() override { log::setEchoToStderr(true); }

    TempDir dir_;
};

}  // namespace engine::store_testing
