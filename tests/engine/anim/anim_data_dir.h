#pragma once
// A data directory of its own for one test, removed afterwards.
#include <filesystem>
#include <string>

namespace eng::test {

class AnimDataDir {
 public:
  AnimDataDir();
  ~AnimDataDir();
  AnimDataDir(const AnimDataDir&) = delete;
  AnimDataDir& operator=(const AnimDataDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace eng::test
