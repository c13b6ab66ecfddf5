#pragma once
// A data directory of the test's own, for scenes and settings assets written by the test;
// removed (and the asset index forgotten) afterwards.
#include <filesystem>
#include <string>

namespace eng::test {

class FxTestDir {
 public:
  FxTestDir();
  ~FxTestDir();
  FxTestDir(const FxTestDir&) = delete;
  FxTestDir& operator=(const FxTestDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace eng::test
