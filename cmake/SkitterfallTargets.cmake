# Each source folder is one shared library whose sources are the .cpp files under it. Shared
# libraries keep every object file, so the type registrations beside each class survive linking
# (a static archive would drop the ones nothing references), and --no-as-needed keeps a library
# loaded even when only its registrations are wanted.
#
#   sf_library(NAME DIR [DEPS ...] [PRIVATE_DEPS ...] [EXCLUDE subdir ...])
#   sf_test(NAME DIR [DEPS ...])       one GoogleTest executable per folder of tests
#   sf_bench(NAME DIR [DEPS ...])      one Google Benchmark executable per folder of benchmarks

function(sf_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  # Subfolders that are libraries of their own.
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "/${dir}/${sub}/")
  endforeach()
  if(sources)
    add_library(${name} SHARED ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Links libraries into an executable; the name says why: every registration must reach it.
function(sf_link_whole target)
  target_link_libraries(${target} PRIVATE ${ARGN})
  target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
endfunction()

# Libraries above the engine (platform, sdk, game) register here; the program, the tools and the
# tests of the whole project link all of them. A global property starts empty at every configure,
# so a removed library never lingers.
function(sf_register_upper_lib lib)
  set_property(GLOBAL APPEND PROPERTY SF_UPPER_LIBS ${lib})
endfunction()

function(sf_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  sf_link_whole(${name} ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SF_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    SF_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set(env "")
  if(name IN_LIST SF_GL_TESTS)
    # Mesa's GL and EGL drivers keep small allocations until exit; leak reports there are theirs.
    set(env ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;SDL_AUDIODRIVER=dummy")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 ${env})
endfunction()

function(sf_bench name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  sf_link_whole(${name} ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
endfunction()
