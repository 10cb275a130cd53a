# A layer is a folder of sources that builds one library. Includes are rooted at the repository,
# so code includes "engine/core/Log.h", "gamecore/saves/SaveWorker.h" and so on.
function(tt_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_compile_definitions(${name} PUBLIC TT_ASSETS_DIR="${TT_ASSETS_DIR}" TT_GENERATED_ASSETS_DIR="${TT_GENERATED_ASSETS_DIR}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
    target_compile_definitions(${name} INTERFACE TT_ASSETS_DIR="${TT_ASSETS_DIR}" TT_GENERATED_ASSETS_DIR="${TT_GENERATED_ASSETS_DIR}")
  endif()
endfunction()

# Every folder under DIR with a CMakeLists.txt is a program of its own (tools/savetool, ...).
function(tt_subdirectories dir)
  file(GLOB children CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*/CMakeLists.txt)
  foreach(child ${children})
    get_filename_component(child_dir ${child} DIRECTORY)
    add_subdirectory(${child_dir})
  endforeach()
endfunction()

# tests/<layer>/*.cpp build one GoogleTest program per layer, test_<layer>, linked to that layer.
# A folder with its own CMakeLists.txt (integration tests needing tools or servers) is added as is.
function(tt_tests)
  include(GoogleTest)
  file(GLOB dirs CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(dir ${dirs})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(layer ${dir} NAME)
    if(EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
      continue()
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    add_executable(test_${layer} ${sources})
    if(TARGET ${layer})
      target_link_libraries(test_${layer} PRIVATE ${layer})
    else()
      target_link_libraries(test_${layer} PRIVATE hiddenobject)
    endif()
    target_link_libraries(test_${layer} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(test_${layer} PRIVATE TT_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    gtest_discover_tests(test_${layer} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  endforeach()
  # Each test above runs in a process of its own; these run together in one, so that state one leaves
  # behind (a registry, a singleton, the canvas) cannot decide whether the next passes.
  add_test(NAME OneProcess.BrokenLevelThenBuyBonusPopup
    COMMAND test_hiddenobject --gtest_filter=BrokenLevelTest.*:BuyBonusPopupTest.*)
  set_tests_properties(OneProcess.BrokenLevelThenBuyBonusPopup
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# bench/<name>.cpp build bench_<name> against the whole game; they report, they never fail a build.
function(tt_benchmarks)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    add_executable(bench_${name} ${source})
    target_link_libraries(bench_${name} PRIVATE hiddenobject benchmark::benchmark benchmark::benchmark_main)
  endforeach()
endfunction()
