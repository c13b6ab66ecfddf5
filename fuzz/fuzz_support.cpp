/*
 * Gives the fuzz targets a place for their files and a world for their data. Both are made on
 * first use and held by function-local statics, but they end differently: the scratch directory is
 * removed at normal exit, while the world is never deleted.
 */
#include "fuzz/fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <system_error>

namespace fuzz {
namespace {

struct Scratch {
  std::filesystem::path path;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sf-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) {
      std::perror("fuzz: cannot make a scratch directory");
      std::abort();
    }
    path = pattern;
  }
  ~Scratch() {
    // The error code keeps remove_all from throwing out of a destructor, which would end the
    // process.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

const std::filesystem::path& ScratchDir() {
  static const Scratch scratch;
  return scratch.path;
}

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  WriteFile(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::filesystem::path ProjectData() { return SF_FUZZ_DATA_DIR; }

eng::World& DataWorld() {
  // Lives as long as the process: every input loads into its data set.
  static eng::World* const world = new eng::World();
  return *world;
}

}  // namespace fuzz
