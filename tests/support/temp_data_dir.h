#pragma once
// A data directory of its own for one test, removed afterwards.
#include <filesystem>
#include <string>

namespace eng::test {

class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes text to a file below the directory, creating folders on the way.
  void Write(const std::string& relative, const std::string& text) const;
  // The least game a loader accepts: the default layer alone and one empty scene, "main".
  void WriteEmptyGame() const;
  // The path as error lines show it.
  std::string Display(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

}  // namespace eng::test
