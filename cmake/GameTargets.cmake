# game_library(folder deps...): a library of every source below the folder (shared with GAME_SHARED).
# A folder with no sources yet becomes an interface library so later folders can still link it.
function(game_library folder)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
  if(_src)
    add_library(${folder} ${GAME_LIBRARY_TYPE} ${_src})
    target_include_directories(${folder} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${folder} PUBLIC ${ARGN})
  else()
    add_library(${folder} INTERFACE)
    target_include_directories(${folder} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${folder} INTERFACE ${ARGN})
  endif()
endfunction()

# game_tests(folder libs...): one GoogleTest program for tests/<folder>, labelled by the folder.
# game_tests(folder/sub libs...) makes tests_folder_sub, still labelled by the folder.
function(game_tests folder)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(_src)
    game_tests_files(${folder} "${_src}" ${ARGN})
  endif()
endfunction()

function(game_tests_files folder _src)
  string(REPLACE "/" "_" _name "${folder}")
  string(REGEX REPLACE "/.*" "" _label "${folder}")
  set(_exe tests_${_name})
  add_executable(${_exe} ${_src})
  target_link_libraries(${_exe} PRIVATE ${ARGN} game_testing GTest::gtest GTest::gmock GTest::gtest_main)
  # Scene tests load the generated art and sounds: every test program gets them built first.
  add_dependencies(${_exe} game_resources)
  target_include_directories(${_exe} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  if(GAME_LEAN_TESTS)
    target_compile_options(${_exe} PRIVATE -g0)
  endif()
  # Fixtures next to their tests are found from here: __FILE__ is relative under a compiler cache.
  # Only the sources that name a checkout path get it, so every other test object is the same in every
  # checkout and comes from the shared compiler cache. (Name these macros in .cpp files only.)
  foreach(_file IN LISTS _src)
    file(READ "${_file}" _text)
    if(_text MATCHES "GAME_(TESTS_DIR|SOURCE_RESOURCES|GENERATED_RESOURCES)")
      set_property(SOURCE "${_file}" APPEND PROPERTY COMPILE_DEFINITIONS
                   GAME_TESTS_DIR="${CMAKE_CURRENT_SOURCE_DIR}" ${GAME_RESOURCE_ROOT_DEFINITIONS})
    endif()
  endforeach()
  # A program may ask for a longer time limit than ctest's default (GAME_TEST_TIMEOUT_<program>).
  set(_timeout "")
  if(DEFINED GAME_TEST_TIMEOUT_${_exe})
    set(_timeout TIMEOUT ${GAME_TEST_TIMEOUT_${_exe}})
  endif()
  gtest_discover_tests(${_exe}
    PROPERTIES LABELS ${_label} ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy" ${_timeout}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# game_test_tree(folder libs...): tests/<folder>/*.cpp in one program, and one more per subfolder,
# so a half-written test in one subfolder does not stop the others from building.
function(game_test_tree folder)
  file(GLOB _top CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(_top)
    game_tests_files(${folder} "${_top}" ${ARGN})
  endif()
  file(GLOB _subs LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}/${folder}"
       CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*")
  foreach(sub IN LISTS _subs)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${sub}")
      game_tests(${folder}/${sub} ${ARGN})
    endif()
  endforeach()
endfunction()

# game_whole_archive(target): links every object of the game folders, not only the referenced ones.
# Beans register themselves from their own object files, which a plain static link would drop.
# Shared libraries hold every object already.
function(game_whole_archive target)
  if(GAME_SHARED)
    return()
  endif()
  set(_files "")
  foreach(folder IN LISTS GAME_FOLDERS)
    get_target_property(_type ${folder} TYPE)
    if(_type STREQUAL "STATIC_LIBRARY")
      string(APPEND _files " $<TARGET_FILE:${folder}>")
      add_dependencies(${target} ${folder})
    endif()
  endforeach()
  if(_files)
    # One option, so CMake does not fold the repeated linker switches together.
    target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive${_files} -Wl,--no-whole-archive")
  endif()
endfunction()
