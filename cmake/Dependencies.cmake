# Every outside library the project links, found the way that works on Debian 12.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(sf_recast INTERFACE)
target_include_directories(sf_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(sf_recast INTERFACE ${RECAST_DetourCrowd_LIBRARY}
  ${RECAST_DetourTileCache_LIBRARY} ${RECAST_Detour_LIBRARY} ${RECAST_Recast_LIBRARY})

find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# The video clips: FFmpeg's demuxers, decoders and scaler (and its encoders, for the recorder).
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
find_package(CURL REQUIRED)
find_package(glm CONFIG REQUIRED)

if(SF_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(SF_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()

# The loader library, for the ImGui back ends; a target so that every link item is one.
add_library(sf_dl INTERFACE)
set_target_properties(sf_dl PROPERTIES LINK_LIBRARIES_ONLY_TARGETS OFF)
target_link_libraries(sf_dl INTERFACE ${CMAKE_DL_LIBS})
