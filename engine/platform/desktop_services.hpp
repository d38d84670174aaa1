// Application services on a desktop: URLs go to the system's opener, and the page's "Download" function
// saves a screenshot into the screenshots folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/application_services.hpp"

namespace engine {

struct DownloadRequest;

struct DesktopOptions {
    // Where the player's files live; empty means defaultDataDirectory().
    std::filesystem::path dataDirectory;
    // Looked up on PATH and given the URL as its only argument.
    std::string opener = "xdg-open";
};

class DesktopServices : public ApplicationServices {
public:
    explicit DesktopServices(DesktopOptions options = {});

    void openUrl(std::string url) override;
    // "Download" with (PNG data in Base64, file name) saves the picture; other names are not available here.
    void callPageFunction(std::string name, std::vector<std::string> args) override;

    // Read each time: it follows XDG_PICTURES_DIR.
    std::filesystem::path screenshotsDirectory() const;

private:
    void download(const DownloadRequest& request);

    std::filesystem::path dataDirectory_;
    std::string opener_;
};

}  // namespace engine
