// The current application services and the default quit.
#include "engine/platform/application_services.hpp"

#include "engine/core/engine_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

namespace engine {
namespace {

// Finds the services game code talks to and covers the case where there are none. current() looks
// in the current context and otherwise returns a shared NoServices, whose calls only warn. quit()
// tries the handler, then the running runtime, then logs.
class NoServices final : public ApplicationServices {
public:
    void openUrl(std::string) override {
        log::warning(
            "cannot open a URL: no application services are set (provide them to the engine context)");
    }
    void callPageFunction(std::string name, std::vector<std::string>) override {
        log::warning("cannot call page function \"" + name +
                     "\": no application services are set (provide them to the engine context)");
    }
};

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
    // Static so that the returned reference outlives the call; a quit handler set on it therefore
    // stays for later callers without services.
    static NoServices none;
    ApplicationServices* services = findInCurrentContext<ApplicationServices>();
    return services ? *services : none;
}

}  // namespace engine
