// Recording application services.
#include "engine/platform/recording_services.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/detail/url_rule.hpp"

namespace engine {

// Keeps quits, URLs and page calls in memory, in call order, until clear() empties them all.
// openUrl sorts each address by checkUrl into opened or refused; page calls are stored whatever
// their name, without any check of their arguments.
void RecordingServices::quit() {
    ++quits_;
    ApplicationServices::quit();
}

void RecordingServices::openUrl(std::string url) {
    const UrlCheck check = checkUrl(url);
    if (!check.openable) {
        log::warning(check.refusal);
        refused_.push_back(std::move(url));
        return;
    }
    opened_.push_back(std::move(url));
}

void RecordingServices::callPageFunction(std::string name, std::vector<std::string> args) {
    pageCalls_.push_back({std::move(name), std::move(args)});
}

void RecordingServices::clear() {
    quits_ = 0;
    opened_.clear();
    refused_.clear();
    pageCalls_.clear();
}

}  // namespace engine
