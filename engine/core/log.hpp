// The engine log: information, warning and error lines, to stderr, an optional file, and a capture that
// tests and input scripts read back.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

namespace log {

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

// Where lines go besides the capture. Echo to stderr is on by default; tests turn it off.
void setEchoToStderr(bool echo);
// Appends every line to this file from now on; returns false with `why` when it cannot be opened.
bool openFile(const std::string& path, std::string& why);
void closeFile();

// The lines kept in memory, oldest first. A long run keeps only its most recent lines, so a line is named
// by its number in the whole run: captured()[0] is line firstKept().
const std::vector<LogLine>& captured();
std::size_t firstKept();
// How many lines were written in the whole run (the number the next line will get).
std::size_t lineCount();
void clearCapture();
// True when some kept line numbered `from` or later contains `text`; `found` gets the number after it.
bool containsSince(std::size_t from, std::string_view text, std::size_t* found = nullptr);

const char* levelName(LogLevel level);

// Input quoted in a message: control characters escaped (so a line stays one line) and anything past
// `limit` bytes cut to "...", so a huge or hostile value cannot flood the log.
std::string excerpt(std::string_view text, std::size_t limit = 80);
// Control characters (C0, DEL, C1) written as \n, \t or \u00XX.
std::string escapeControls(std::string_view text);

}  // namespace log
}  // namespace engine
