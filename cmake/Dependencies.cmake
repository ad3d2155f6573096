# Third-party libraries, all from Debian packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer SDL2_ttf)
find_package(box2d REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(yaml-cpp REQUIRED)
find_package(CURL REQUIRED)
find_package(Boost REQUIRED)

# Recast/Detour ships neither a CMake package nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(recast_all INTERFACE)
target_include_directories(recast_all SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast_all INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

if(GAME_BUILD_TESTS)
  find_package(GTest REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(GAME_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Unifont covers all twelve languages; the font path is found at configure time and can be overridden.
execute_process(COMMAND fc-match -f "%{file}" "Unifont:style=Regular"
  OUTPUT_VARIABLE _unifont OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT _unifont MATCHES "unifont")
  set(_unifont "/usr/share/fonts/opentype/unifont/unifont.otf")
endif()
set(GAME_FONT_PATH "${_unifont}" CACHE FILEPATH "Unifont font file")
