// The log keeps every line in memory so tests and script expectations can read what was said.
#include "engine/core/log.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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

std::string escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char buffer[8];
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        unsigned code = c;
        bool control = c < 0x20 || c == 0x7F;
        // C1 controls arrive as two UTF-8 bytes, C2 80..C2 9F.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            code = static_cast<unsigned char>(text[++i]);
            control = true;
        }
        if (!control) {
            out += text[i];
        } else if (code == '\n') {
            out += "\\n";
        } else if (code == '\t') {
            out += "\\t";
        } else if (code == '\r') {
            out += "\\r";
        } else {
            std::snprintf(buffer, sizeof buffer, "\\u%04X", code);
            out += buffer;
        }
    }
    return out;
}

std::string excerpt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return escapeControls(text);
    std::size_t cut = limit;
    // Never split a UTF-8 sequence: back up to the start of the character at the cut.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return escapeControls(text.substr(0, cut)) + "...";
}

void write(LogLevel level, std::string_view raw) {
    auto& s = state();
    std::string text = escapeControls(raw);
    if (s.lines.size() >= 2 * kKeptLines) {
        s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(kKeptLines));
        s.dropped += kKeptLines;
    }
    s.lines.push_back({level, text});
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

bool openFile(const std::string& path, std::string& why) {
    auto& s = state();
    s.file.close();
    // Only a regular file: opening a FIFO for writing would wait for a reader forever.
    std::error_code ec;
    auto type = std::filesystem::status(path, ec).type();
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found) {
        why = "it is not a regular file";
        return false;
    }
    s.file.open(path, std::ios::out | std::ios::app);
    if (!s.file.is_open()) {
        why = std::strerror(errno);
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
