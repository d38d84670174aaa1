// The current application services and the default quit.
#include "engine/platform/application_services.hpp"

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

namespace engine {
namespace {

class NoServices final : public ApplicationServices {
public:
    void openUrl(std::string) override {
        log::warning(
            "cannot open a URL: no application services are set (call ApplicationServices::setCurrent)");
    }
    void callPageFunction(std::string name, std::vector<std::string>) override {
        log::warning("cannot call page function \"" + name +
                     "\": no application services are set (call ApplicationServices::setCurrent)");
    }
};

ApplicationServices* gCurrent = nullptr;

}  // namespace

void ApplicationServices::quit() {
    if (quitHandler_) {
        quitHandler_();
        return;
    }
    if (Runtime* runtime = Runtime::currentOrNull()) {
        runtime->requestQuit();
        return;
    }
    log::warning("quit was asked for with no runtime running and no quit handler set");
}

ApplicationServices& ApplicationServices::current() {
    static NoServices none;
    return gCurrent ? *gCurrent : none;
}

void ApplicationServices::setCurrent(ApplicationServices* services) {
    gCurrent = services;
}

}  // namespace engine
