// Input scripts through the parser: each loads or is refused with one "FILE:LINE: message" line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = app::parseInputScript(std::string_view(reinterpret_cast<const char*>(data), size),
                                        "fuzz.script", error);
    if (!script && error.empty()) __builtin_trap();
    return 0;
}
