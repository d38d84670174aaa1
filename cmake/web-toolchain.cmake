# The browser build: Debian's WebAssembly toolchain, with the libraries scripts/web built from Debian's source
# packages (and Debian's header-only ones linked in beside them) in build/web-deps/prefix.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
get_filename_component(DS_WEB_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/web-deps/prefix" ABSOLUTE)
list(APPEND CMAKE_FIND_ROOT_PATH "${DS_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${DS_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${DS_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
# The toolchain's own SDL2 config names its ports, which download: this one is the Debian source build.
set(SDL2_DIR "${DS_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "SDL2 built for the browser" FORCE)
