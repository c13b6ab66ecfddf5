#pragma once
// Where the game's video clips live: files below the data directory's clips/ folder, named in
// data by their path from the data directory ("clips/skill_web_slam.webm"). A name may not leave
// the data directory: absolute paths and ".." parts are refused.
//
// The folder belongs to a world's data set (shared by the worlds of one run).
//
// The lint opens every clip in clips/ and decodes its first picture; the game itself opens a clip
// only when a player plays it, so a bad one costs an error and a still picture, not the start.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World;

class VideoClips {
 public:
  static constexpr std::string_view kFolder = "clips";

  // Returns the number of clip files found; with errors, each clip that does not decode adds a
  // line there.
  static std::size_t SetDataDir(World& world, const std::filesystem::path& dataDir,
                                std::vector<std::string>* errors = nullptr);
  static const std::filesystem::path& dataDir(const World& world);

  // The file a clip name stands for in world's data directory; false with the reason in outError
  // for a name that is empty or would leave the data directory.
  static bool Resolve(const World& world, std::string_view name, std::filesystem::path& outFile,
                      std::string& outError);

  // Whether the file's extension is one of the containers clips come in.
  static bool IsClipFile(const std::filesystem::path& file);
};

}  // namespace eng
