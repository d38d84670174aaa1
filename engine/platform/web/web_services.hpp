// Application services in a browser: URLs open in a new tab, and page calls go to the hosting page's own
// script functions ("Download" hands the player the picture as a file).
#pragma once

#include <string>
#include <vector>

#include "engine/platform/application_services.hpp"

namespace engine {

class WebServices : public ApplicationServices {
public:
    void openUrl(std::string url) override;
    // "Download" is checked (Base64 PNG, sanitised file name) before the page sees it; other names are
    // called as they are when the page defines them.
    void callPageFunction(std::string name, std::vector<std::string> args) override;
};

}  // namespace engine
