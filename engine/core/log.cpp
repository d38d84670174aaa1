// The log keeps every line in memory so tests and script expectations can read what was said.
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine::log {
namespace {

// Enough for any test or script to look back over, small enough for a game left running for days.
constexpr std::size_t kKeptLines = 20000;

struct LogState {
    std::vector<LogLine> lines;
    std::size_t dropped = 0;
    bool echo = true;
    std::ofstream file;
};

// Never destroyed, so destructors running at exit can still log.
LogState& state() {
    static auto* s = new LogState;
    return *s;
}

}  // namespace

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void write(LogLevel level, std::string_view text) {
    auto& s = state();
    if (s.lines.size() >= 2 * kKeptLines) {
        s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(kKeptLines));
        s.dropped += kKeptLines;
    }
    s.lines.push_back({level, std::string(text)});
    if (s.echo) std::cerr << '[' << levelName(level) << "] " << text << '\n';
    if (s.file.is_open()) s.file << '[' << levelName(level) << "] " << text << std::endl;
}

void info(std::string_view text) {
    write(LogLevel::Info, text);
}
void warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void error(std::string_view text) {
    write(LogLevel::Error, text);
}

void setEchoToStderr(bool echo) {
    state().echo = echo;
}

bool openFile(const std::string& path) {
    auto& s = state();
    s.file.close();
    s.file.open(path, std::ios::out | std::ios::app);
    if (!s.file.is_open()) {
        error("cannot open log file " + path);
        return false;
    }
    return true;
}

void closeFile() {
    state().file.close();
}

const std::vector<LogLine>& captured() {
    return state().lines;
}

std::size_t firstKept() {
    return state().dropped;
}

std::size_t lineCount() {
    return state().dropped + state().lines.size();
}

void clearCapture() {
    auto& s = state();
    s.dropped += s.lines.size();
    s.lines.clear();
}

bool containsSince(std::size_t from, std::string_view text, std::size_t* found) {
    const auto& s = state();
    for (std::size_t i = std::max(from, s.dropped) - s.dropped; i < s.lines.size(); ++i) {
        if (s.lines[i].text.find(text) != std::string_view::npos) {
            if (found) *found = s.dropped + i + 1;
            return true;
        }
    }
    return false;
}

}  // namespace engine::log
