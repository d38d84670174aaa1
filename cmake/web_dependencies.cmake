# The browser build's libraries, built by scripts/web from Debian's source packages: the static SDL2_mixer
# exports only its -static target, so the name the audio library links is made here.
find_package(SDL2_mixer CONFIG REQUIRED)
if(NOT TARGET SDL2_mixer::SDL2_mixer)
    add_library(SDL2_mixer::SDL2_mixer ALIAS SDL2_mixer::SDL2_mixer-static)
endif()
# The loaders report bad files through exceptions they catch, so the browser build keeps catching on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Standard headers the toolchain's C++ library lacks under their C++20 names.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
# The toolchain's compiler is clang: the GCC-only warning names some files silence are unknown to it, its tag
# check (class declared, struct defined) matters only to another platform's linker, and the coroutines come
# from its library's experimental header (web/compat). After the project's warnings, which would undo them.
set(DS_WEB_WARNING_OPTIONS -Wno-unknown-warning-option -Wno-deprecated-experimental-coroutine -Wno-mismatched-tags)
