// How start-up work is handed to another thread: at once, on a worker; in the browser build, which has no
// threads, on the calling thread when its result is first asked for.
#pragma once

#include <future>

namespace engine {

#if defined(__EMSCRIPTEN__)
inline constexpr std::launch kWorkerLaunch = std::launch::deferred;
#else
inline constexpr std::launch kWorkerLaunch = std::launch::async;
#endif

}  // namespace engine
