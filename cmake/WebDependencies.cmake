# The web build's libraries: built for emscripten by scripts/web-deps.sh into TT_WEB_DEPS (its install
# prefix). The same targets as the desktop's Dependencies.cmake, so the layers link the same names.
if(NOT TT_WEB_DEPS)
  message(FATAL_ERROR "TT_WEB_DEPS is not set: build with scripts/build-web.sh (it runs scripts/web-deps.sh)")
endif()
list(PREPEND CMAKE_PREFIX_PATH ${TT_WEB_DEPS})
list(PREPEND CMAKE_FIND_ROOT_PATH ${TT_WEB_DEPS})

find_package(SDL2 CONFIG REQUIRED)
# SDL2_image decodes PNG with its built-in stb backend, yet its package file still asks for libpng:
# an empty stand-in satisfies it.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(libzip CONFIG REQUIRED)

add_library(deps_sdl INTERFACE)
target_link_libraries(deps_sdl INTERFACE SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static
  SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)
add_library(deps_libzip INTERFACE)
target_link_libraries(deps_libzip INTERFACE libzip::zip)
add_library(deps_gmpxx INTERFACE)
target_include_directories(deps_gmpxx SYSTEM INTERFACE ${TT_WEB_DEPS}/include)
target_link_libraries(deps_gmpxx INTERFACE ${TT_WEB_DEPS}/lib/libgmpxx.a ${TT_WEB_DEPS}/lib/libgmp.a)
add_library(deps_nettle INTERFACE)
target_include_directories(deps_nettle SYSTEM INTERFACE ${TT_WEB_DEPS}/include)
target_link_libraries(deps_nettle INTERFACE ${TT_WEB_DEPS}/lib/libnettle.a)
add_library(deps_hogweed INTERFACE)
target_link_libraries(deps_hogweed INTERFACE ${TT_WEB_DEPS}/lib/libhogweed.a ${TT_WEB_DEPS}/lib/libgmp.a)
# The browser's own Intl stands in for ICU (currency symbols, the decimal separator).
add_library(deps_icu INTERFACE)
# The browser fetches: no HTTP library is linked.
add_library(deps_http INTERFACE)
target_link_options(deps_http INTERFACE -sFETCH=1)
# No threads in the browser build (see docs/ARCHITECTURE.md, "The web").
# No session bus in the browser: the notification client compiles to its quiet stand-in.
add_library(deps_dbus INTERFACE)
add_library(deps_threads INTERFACE)

# Everything throws and catches C++ exceptions; libc++ here has coroutines only as experimental.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
