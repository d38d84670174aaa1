// What the game asks of the program hosting it: quit, open an address in a browser, call a function of the
// hosting page. The engine context holds the one in use; the desktop and recording backends implement it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class ApplicationServices {
public:
    virtual ~ApplicationServices() = default;

    // Ends the game after this frame: runs the quit handler, which by default asks the current runtime.
    virtual void quit();
    // Opens an absolute http or https URL in the user's browser; anything else is refused with a log line.
    virtual void openUrl(std::string url) = 0;
    // Calls a named function of the hosting page with string arguments; a backend without such a function
    // logs a warning.
    virtual void callPageFunction(std::string name, std::vector<std::string> args) = 0;

    // Replaces what quit() does, for a host whose loop is not the runtime's; an empty handler restores the
    // default.
    void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

    // The services game code calls: the ones in the current runtime's context, put there by the program (or
    // a test) at start-up. With none, quit still reaches the runtime and the other calls are refused with a
    // log line.
    static ApplicationServices& current();

private:
    std::function<void()> quitHandler_;
};

}  // namespace engine
