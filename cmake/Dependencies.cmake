find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(GMPXX REQUIRED IMPORTED_TARGET gmpxx)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
# Ed25519 signatures of store purchases.
pkg_check_modules(HOGWEED REQUIRED IMPORTED_TARGET hogweed nettle)
# Cultures, regions and currency symbols for store prices.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# Debian ships cpp-httplib compiled: its flags must come from pkg-config or the header won't match.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(RSVG IMPORTED_TARGET librsvg-2.0 cairo)
# stb_rect_pack and stb_image_write for the art baker (Debian ships them compiled in libstb).
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# The desktop's local notifications speak D-Bus through sd-bus.
pkg_check_modules(SYSTEMD REQUIRED IMPORTED_TARGET libsystemd)
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)
find_package(CURL REQUIRED)
# Large PNGs are decoded a band of rows at a time (engine/render/PngRows).
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# The game's sounds are the freedesktop sound theme's (the sound-theme-freedesktop package): the
# build's generated assets folder gets a link to them, so the sound table names "sounds/bell.oga".
set(TT_SOUND_THEME_DIR /usr/share/sounds/freedesktop/stereo)
if(EXISTS ${TT_SOUND_THEME_DIR})
  file(MAKE_DIRECTORY ${TT_GENERATED_ASSETS_DIR})
  if(NOT EXISTS ${TT_GENERATED_ASSETS_DIR}/sounds)
    file(CREATE_LINK ${TT_SOUND_THEME_DIR} ${TT_GENERATED_ASSETS_DIR}/sounds SYMBOLIC)
  endif()
else()
  message(WARNING "${TT_SOUND_THEME_DIR} is missing (package sound-theme-freedesktop): the game runs without sounds")
endif()

# The names the layers link (the web build defines the same in WebDependencies.cmake).
add_library(deps_sdl INTERFACE)
target_link_libraries(deps_sdl INTERFACE PkgConfig::SDL2)
add_library(deps_libzip INTERFACE)
target_link_libraries(deps_libzip INTERFACE PkgConfig::LIBZIP)
add_library(deps_gmpxx INTERFACE)
target_link_libraries(deps_gmpxx INTERFACE PkgConfig::GMPXX)
add_library(deps_nettle INTERFACE)
target_link_libraries(deps_nettle INTERFACE PkgConfig::NETTLE)
add_library(deps_http INTERFACE)
target_link_libraries(deps_http INTERFACE CURL::libcurl)
add_library(deps_threads INTERFACE)
target_link_libraries(deps_threads INTERFACE Threads::Threads)
add_library(deps_hogweed INTERFACE)
target_link_libraries(deps_hogweed INTERFACE PkgConfig::HOGWEED)
add_library(deps_icu INTERFACE)
target_link_libraries(deps_icu INTERFACE PkgConfig::ICU)
add_library(deps_dbus INTERFACE)
target_link_libraries(deps_dbus INTERFACE PkgConfig::SYSTEMD)
