// Prints the value stored under KEY in the settings file FILE, for the end-to-end tests to compare.
// Exits 1 when the file is missing or is not a usable store, so a check cannot pass on a fresh empty one.
#include <filesystem>
#include <iostream>

#include "engine/store/sqlite/sqlite_store.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: e2e_store_value FILE KEY\n";
        return 2;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(argv[1], ec)) {
        std::cerr << "e2e_store_value: no file " << argv[1] << '\n';
        return 1;
    }
    auto opened = engine::SqliteStore::open(argv[1]);
    if (!opened.store) {
        std::cerr << "e2e_store_value: cannot open " << argv[1] << ": " << opened.reason << '\n';
        return 1;
    }
    std::cout << opened.store->getInt(argv[2]) << '\n';
    return 0;
}
