// The URL rule and the screenshot name rule: an accepted URL has no control character, a screenshot name
// never leaves its folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/detail/url_rule.hpp"
#include "engine/platform/screenshot_files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::UrlCheck url = engine::checkUrl(text);
    if (url.openable) {
        for (char c : text)
            if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) __builtin_trap();
    } else if (url.refusal.find('\n') != std::string::npos) {
        __builtin_trap();
    }
    const std::string name = engine::screenshotFileName(text);
    if (name.empty() || name.find('/') != std::string::npos || name.starts_with('.') ||
        !name.ends_with(".png"))
        __builtin_trap();
    return 0;
}
