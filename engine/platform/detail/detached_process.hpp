// Starts a helper program (the URL opener) from an argument vector, never through a shell, and without
// waiting for it.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Runs `argv[0]`, looked up on PATH, with `argv` as its arguments. Returns false with `error` set when it
// cannot be started (a missing program among others). The child is reaped in the background once it ends,
// so it never lingers as a zombie and the caller never blocks on it.
bool startDetached(const std::vector<std::string>& argv, std::string* error);

}  // namespace engine
