# Each source folder is one shared library whose sources are the .cpp files under it. Shared
# libraries keep every object file, so the type registrations beside each class survive linking
# (a static archive would drop the ones nothing references), and --no-as-needed keeps a library
# loaded even when only its registrations are wanted.
#
#   sf_library(NAME DIR [DEPS ...] [PRIVATE_DEPS ...] [EXCLUDE subdir ...])
#   sf_test(NAME DIR LABEL L [DEPS ...])   one GoogleTest executable per folder of tests
#   sf_bench(NAME DIR [DEPS ...])          one Google Benchmark executable per folder of benchmarks
#
# A library sees another's headers only by linking it: each publishes its own headers, under
# their paths from the repository root, in a folder of its own in the build tree
# (build/include/NAME), and that folder is its only public include directory. An include that
# reaches past what a library links does not compile.

# Every name a target links must be a target (or a full path): a renamed or missing library fails
# the configure instead of turning into a bare -l flag.
set(CMAKE_LINK_LIBRARIES_ONLY_TARGETS ON)

# Links the headers under SOURCE_DIR (absolute), less the EXCLUDE subfolders, into
# build/include/NAME and adds that folder to the target's include path with SCOPE.
function(sf_publish_headers name scope source_dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  set(stage "${CMAKE_BINARY_DIR}/include/${name}")
  file(REMOVE_RECURSE "${stage}")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${source_dir}/*.h")
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER headers EXCLUDE REGEX "^${source_dir}/${sub}/")
  endforeach()
  foreach(header ${headers})
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${header}")
    get_filename_component(parent "${stage}/${rel}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${header}" "${stage}/${rel}" SYMBOLIC)
  endforeach()
  file(MAKE_DIRECTORY "${stage}")
  target_include_directories(${name} ${scope} "${stage}")
endfunction()

function(sf_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  set(source_dir "${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  if(NOT IS_DIRECTORY "${source_dir}")
    message(FATAL_ERROR "sf_library(${name}): no folder ${source_dir}")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${source_dir}/*.cpp")
  # Subfolders that are libraries of their own.
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${source_dir}/${sub}/")
  endforeach()
  if(sources)
    add_library(${name} SHARED ${sources})
    sf_publish_headers(${name} PUBLIC "${source_dir}" EXCLUDE ${ARG_EXCLUDE})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    sf_publish_headers(${name} INTERFACE "${source_dir}" EXCLUDE ${ARG_EXCLUDE})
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

# LABEL: the slice a developer runs with `ctest -L`: unit (one library, or one family of moves on
# its rig, in a headless world), integration (every layer, the real data or the built program),
# gl (opens a GL context).
set(SF_TEST_LABELS unit integration gl)
function(sf_test name dir)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    message(FATAL_ERROR "sf_test(${name}): no tests under ${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  endif()
  if(NOT ARG_LABEL IN_LIST SF_TEST_LABELS)
    message(FATAL_ERROR "sf_test(${name}): LABEL must be one of ${SF_TEST_LABELS}")
  endif()
  add_executable(${name} ${sources})
  sf_link_whole(${name} ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE sf_test_headers GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SF_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    SF_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set(env "")
  if(ARG_LABEL STREQUAL "gl")
    # Mesa's GL and EGL drivers keep small allocations until exit; leak reports there are theirs.
    set(env ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;SDL_AUDIODRIVER=dummy")
  endif()
  # Whole-program runs play minutes of game time each; on a loaded machine running every test at
  # once they take ten times as long as alone, so they get longer to finish.
  set(timeout 120)
  if(ARG_LABEL STREQUAL "integration")
    set(timeout 300)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${timeout} LABELS ${ARG_LABEL} ${env})
endfunction()

function(sf_bench name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  sf_link_whole(${name} ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
endfunction()
