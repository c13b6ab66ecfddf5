/*
 * Gives each test a uniquely named directory under the system's temporary folder and removes it
 * with the object.
 */
#include "tests/support/temp_data_dir.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

namespace eng::test {

TempDataDir::TempDataDir() {
  // The process id separates test programs running at once, the counter separates directories
  // within one program.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("sf_test_data_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  // A killed run may have left a directory under a reused process id.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDataDir::~TempDataDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDataDir::Write(const std::string& relative, const std::string& text) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void TempDataDir::WriteEmptyGame() const {
  std::string layers = "[\"Default\"";
  // Builds a list of 32 names: "Default" followed by 31 empty ones.
  for (int i = 1; i < 32; ++i) layers += ", \"\"";
  Write("config/layers.json", layers + "]");
  Write("scenes/build.json", R"(["main"])");
  Write("scenes/main.json", R"({"objects": []})");
}

std::string TempDataDir::Display(const std::string& relative) const {
  // Normalizing folds dots, so "a/../b.json" ends in "b.json".
  return (path_ / relative).lexically_normal().generic_string();
}

}  // namespace eng::test
