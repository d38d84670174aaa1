// Desktop application services.
#include "engine/platform/desktop_services.hpp"

#include <exception>

#include "engine/core/log.hpp"
#include "engine/platform/detail/detached_process.hpp"
#include "engine/platform/detail/download_call.hpp"
#include "engine/platform/detail/url_rule.hpp"
#include "engine/platform/screenshot_files.hpp"
#include "engine/platform/user_paths.hpp"

namespace engine {

// Carries out the game's two outward requests on the desktop. A URL must pass checkUrl before the
// opener program is started with it; a page call named Download is decoded by readDownloadCall and
// its picture written by saveNewFile. Both entry points catch standard exceptions and report
// failures only to the log, so the caller learns nothing of the outcome.
DesktopServices::DesktopServices(DesktopOptions options)
    : dataDirectory_(options.dataDirectory.empty() ? defaultDataDirectory()
                                                   : std::move(options.dataDirectory)),
      opener_(std::move(options.opener)) {}

std::filesystem::path DesktopServices::screenshotsDirectory() const {
    return engine::screenshotsDirectory(dataDirectory_);
}

void DesktopServices::openUrl(std::string url) {
    try {
        const UrlCheck check = checkUrl(url);
        if (!check.openable) {
            log::warning(check.refusal);
            return;
        }
        // The URL is an argument of its own, not part of a command line, so characters such as &
        // or ; in a query reach the opener unchanged.
        std::string error;
        if (!startDetached({opener_, url}, &error))
            log::warning("cannot start the URL opener \"" + opener_ + "\": " + error);
    } catch (const std::exception& e) {
        log::error(std::string("cannot open a URL: ") + e.what());
    }
}

void DesktopServices::callPageFunction(std::string name, std::vector<std::string> args) {
    try {
        if (name != "Download") {
            log::warning("page function \"" + name + "\" is not available on the desktop");
            return;
        }
        // An empty result has already been logged by readDownloadCall, so nothing more is said
        // here.
        if (auto request = readDownloadCall(args)) download(*request);
    } catch (const std::exception& e) {
        log::error("page function \"" + name + "\" failed: " + e.what());
    }
}

void DesktopServices::download(const DownloadRequest& request) {
    const SavedFile saved = saveNewFile(screenshotsDirectory(), request.fileName, request.png);
    if (!saved.ok) {
        log::error("Download: " + saved.error + "; the screenshot was not saved");
        return;
    }
    log::info("saved screenshot " + saved.path.string());
}

}  // namespace engine
