// Browser application services through the page's window object.
#include "engine/platform/web/web_services.hpp"

#include <emscripten.h>

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/platform/base64.hpp"
#include "engine/platform/detail/download_call.hpp"
#include "engine/platform/detail/url_rule.hpp"

namespace engine {
namespace {

// The page script blocks are JavaScript, which the C++ formatter would break.
// clang-format off
// noopener: the opened page gets no handle back to the game's tab. window.open then answers null whether or
// not a tab opened (a browser opens one only shortly after the player's click or key), so only an error
// counts as refused.
EM_JS(int, dsOpenTab, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, dsPageHasFunction, (const char* name), {
    return typeof window[UTF8ToString(name)] === "function" ? 1 : 0;
});

// The arguments travel as one JSON array, so no text of theirs is ever evaluated as script.
EM_JS(int, dsCallPageFunction, (const char* name, const char* argsJson), {
    try {
        window[UTF8ToString(name)].apply(window, JSON.parse(UTF8ToString(argsJson)));
        return 1;
    } catch (e) {
        console.error(e);
        return 0;
    }
});
// clang-format on

// Bytes that are not UTF-8 become U+FFFD: the page's strings are UTF-16 and cannot carry them.
std::string jsonArray(const std::vector<std::string>& args) {
    return nlohmann::json(args).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void WebServices::openUrl(std::string url) {
    try {
        const UrlCheck check = checkUrl(url);
        if (!check.openable) {
            log::warning(check.refusal);
            return;
        }
        if (!dsOpenTab(url.c_str())) log::warning("the browser refused to open a new tab");
    } catch (const std::exception& e) {
        log::error(std::string("cannot open a URL: ") + e.what());
    }
}

void WebServices::callPageFunction(std::string name, std::vector<std::string> args) {
    try {
        if (!dsPageHasFunction(name.c_str())) {
            log::warning("page function \"" + name + "\" is not available on this page");
            return;
        }
        if (name == "Download") {
            auto request = readDownloadCall(args);
            if (!request) return;
            // Re-encoded from the checked bytes, so the page gets exactly the picture that was checked.
            args = {encodeBase64(request->png), request->fileName};
        }
        if (!dsCallPageFunction(name.c_str(), jsonArray(args).c_str()))
            log::warning("page function \"" + name + "\" failed (the browser console says why)");
    } catch (const std::exception& e) {
        log::error("page function \"" + name + "\" failed: " + e.what());
    }
}

}  // namespace engine
