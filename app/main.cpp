// The drivingschool executable: parses the command line and runs the game.
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"
#include "app/exit_codes.hpp"
#include "app/game.hpp"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    app::ParsedCommandLine parsed = app::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << parsed.error << '\n';
        return app::kExitBadCommandLine;
    }
    if (parsed.options.help) {
        std::cout << app::usage();
        return app::kExitDone;
    }
    const int code = app::runGame(parsed.options);
#if defined(__EMSCRIPTEN__)
    // In a browser main's own result is lost once the frame loop has yielded to the page; exit hands it on.
    std::exit(code);
#endif
    return code;
}
