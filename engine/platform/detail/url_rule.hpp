// Which addresses the game may hand to a browser: absolute http and https URLs, nothing else.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct UrlCheck {
    bool openable = false;
    // Why it was refused, as one log line; names the scheme, never the whole URL, which may carry
    // control characters or private data into the log.
    std::string refusal;
};

UrlCheck checkUrl(std::string_view url);

}  // namespace engine
