// Application services for tests and headless runs: nothing leaves the process, everything is recorded.
// URLs go through the same rule as on the desktop, so a refused address is refused here too.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/application_services.hpp"

namespace engine {

struct PageCall {
    std::string name;
    std::vector<std::string> args;
    bool operator==(const PageCall&) const = default;
};

class RecordingServices : public ApplicationServices {
public:
    // Recorded, then the quit handler runs as usual so a headless run still ends.
    void quit() override;
    void openUrl(std::string url) override;
    void callPageFunction(std::string name, std::vector<std::string> args) override;

    int quitCount() const { return quits_; }
    const std::vector<std::string>& openedUrls() const { return opened_; }
    const std::vector<std::string>& refusedUrls() const { return refused_; }
    const std::vector<PageCall>& pageCalls() const { return pageCalls_; }
    void clear();

private:
    int quits_ = 0;
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
    std::vector<PageCall> pageCalls_;
};

}  // namespace engine
