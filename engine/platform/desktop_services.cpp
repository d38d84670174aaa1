// Desktop application services.
#include "engine/platform/desktop_services.hpp"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/core/log.hpp"
#include "engine/platform/base64.hpp"
#include "engine/platform/detail/detached_process.hpp"
#include "engine/platform/detail/url_rule.hpp"
#include "engine/platform/screenshot_files.hpp"
#include "engine/platform/user_paths.hpp"

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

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
        if (args.size() != 2) {
            log::warning(
                "page function \"Download\" takes 2 arguments (PNG data in Base64, file name), not " +
                std::to_string(args.size()) + "; nothing was saved");
            return;
        }
        download(args[0], args[1]);
    } catch (const std::exception& e) {
        log::error("page function \"" + name + "\" failed: " + e.what());
    }
}

void DesktopServices::download(const std::string& base64, const std::string& requestedName) {
    const auto bytes = decodeBase64(base64);
    if (!bytes) {
        log::warning("Download: the picture data is not valid Base64; nothing was saved");
        return;
    }
    if (bytes->size() < kPngSignature.size() ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes->begin())) {
        log::warning("Download: the picture data is not a PNG; nothing was saved");
        return;
    }
    const SavedFile saved = saveNewFile(screenshotsDirectory(), screenshotFileName(requestedName), *bytes);
    if (!saved.ok) {
        log::error("Download: " + saved.error + "; the screenshot was not saved");
        return;
    }
    log::info("saved screenshot " + saved.path.string());
}

}  // namespace engine
