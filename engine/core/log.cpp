// The log keeps every line in memory so tests and script expectations can read what was said.
#include "engine/core/log.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine::log {
namespace {

struct LogState {
    std::vector<LogLine> lines;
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
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void write(LogLevel level, std::string_view text) {
    auto& s = state();
    s.lines.push_back({level, std::string(text)});
    if (s.echo) std::cerr << '[' << levelName(level) << "] " << text << '\n';
    if (s.file.is_open()) s.file << '[' << levelName(level) << "] " << text << std::endl;
}

void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }

void setEchoToStderr(bool echo) { state().echo = echo; }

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

void closeFile() { state().file.close(); }

const std::vector<LogLine>& captured() { return state().lines; }

void clearCapture() { state().lines.clear(); }

bool containsSince(std::size_t from, std::string_view text, std::size_t* found) {
    const auto& lines = state().lines;
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].text.find(text) != std::string_view::npos) {
            if (found) *found = i + 1;
            return true;
        }
    }
    return false;
}

}  // namespace engine::log
