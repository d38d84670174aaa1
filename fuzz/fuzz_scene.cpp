// Scene and prefab text through the whole loader, with every game type registered so fields are reached.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/register_types.hpp"
#include "engine/assets/scene_file.hpp"
#include "engine/core/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::log::setEchoToStderr(false);
        app::registerAllTypes();
        return true;
    }();
    (void)ready;
    std::string error;
    auto scene = engine::buildSceneFromText(std::string(reinterpret_cast<const char*>(data), size),
                                            "Fuzz.json", "Fuzz", -1, error);
    if (!scene && (error.empty() || error.find('\n') != std::string::npos)) __builtin_trap();
    engine::log::clearCapture();
    return 0;
}
