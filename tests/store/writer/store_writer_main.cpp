// Helper for the crash test: writes "k<i>" = base + i and "Coins" = base + i forever, and prints i on
// stdout once both writes have returned, so whatever it printed before being killed must be in the file.
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/store/settings_store.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <store file> <base value>\n", argv[0]);
        return 2;
    }
    // Dies with the test rather than writing on if the test itself goes away.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int base = std::atoi(argv[2]);
    auto store = engine::openSettingsStore(argv[1]);
    // A cap keeps a writer that is somehow never killed from filling the disk.
    for (int i = 0; i < 10'000'000; ++i) {
        if (!store->setInt("k" + std::to_string(i), base + i) || !store->setInt("Coins", base + i)) return 1;
        // write(2), not stdio: the line is in the pipe when the call returns, with no buffer to lose.
        const std::string line = std::to_string(i) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
    return 0;
}
