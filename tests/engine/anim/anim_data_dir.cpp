/*
 * Gives each instance a folder of its own under the system's temporary directory, emptied and
 * created by the constructor, filled through Write and deleted by the destructor.
 */
#include "tests/engine/anim/anim_data_dir.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace eng::test {

AnimDataDir::AnimDataDir() {
  static int counter = 0;
  // The process id keeps test programs running side by side apart, the counter the instances
  // within one.
  path_ = std::filesystem::temp_directory_path() /
          ("sf_anim_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

AnimDataDir::~AnimDataDir() {
  // With an error code, a failed removal is reported there instead of thrown out of a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void AnimDataDir::Write(const std::string& relative, const std::string& text) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace eng::test
