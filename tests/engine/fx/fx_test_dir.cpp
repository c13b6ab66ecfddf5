/*
 * Makes a temporary directory for effect tests, writes files into it and deletes it at the end.
 */
#include "tests/engine/fx/fx_test_dir.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

#include "engine/data/assets.h"

namespace eng::test {

FxTestDir::FxTestDir() {
  static std::atomic<int> counter{0};
  // The process id separates parallel runs, and the counter separates directories within one
  // process.
  path_ = std::filesystem::temp_directory_path() /
          ("sf_fx_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

FxTestDir::~FxTestDir() {
  Assets::Reset();
  std::error_code ec;
  // Passing an error code keeps a failed delete from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

void FxTestDir::Write(const std::string& relative, const std::string& text) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace eng::test
