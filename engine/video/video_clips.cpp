/*
 * Keeps the data directory in the world's data set and maps clip names to files below it. Setting
 * the directory also counts the clips on disk and, when asked for errors, opens each one and
 * decodes its first picture. Resolving a name checks only its form, so a file that does not exist
 * still resolves and fails later, on opening.
 */
#include "engine/video/video_clips.h"

#include <algorithm>
#include <system_error>

#include "engine/core/world.h"
#include "engine/data/data_folders.h"
#include "engine/video/video_decoder.h"

namespace eng {

namespace {

// The data directory the clips of one data set are named from.
struct ClipFolder {
  std::filesystem::path dataDir;
};

// Before the folder is set, clips are named from the working directory.
const std::filesystem::path& DataDirOf(const World& world) {
  static const std::filesystem::path kNone;
  const ClipFolder* folder = world.data().FindPart<ClipFolder>();
  return folder ? folder->dataDir : kNone;
}

const DataFolderRegistrar kClipFolder(std::string(VideoClips::kFolder),
                                      [](World& world, const std::filesystem::path& dataDir,
                                         std::vector<std::string>* errors) {
                                        return VideoClips::SetDataDir(world, dataDir, errors);
                                      });

}  // namespace

// The comparison is exact, so an extension in capitals does not count.
bool VideoClips::IsClipFile(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".webm" || ext == ".mkv" || ext == ".mp4";
}

std::size_t VideoClips::SetDataDir(World& world, const std::filesystem::path& dataDir,
                                   std::vector<std::string>* errors) {
  world.data().Part<ClipFolder>().dataDir = dataDir;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  const std::filesystem::path folder = dataDir / kFolder;
  // A data set without clips is no error; the directory has been stored by now all the same.
  if (!std::filesystem::is_directory(folder, ec)) return 0;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && IsClipFile(it->path())) files.push_back(it->path());
  }
  // Directory iteration has no fixed order; sorting keeps the reported lines the same from run to
  // run.
  std::sort(files.begin(), files.end());
  if (errors) {
    VideoDecoder decoder;
    for (const auto& file : files) {
      const std::string name = file.lexically_relative(dataDir).generic_string();
      std::string error;
      double time = 0;
      if (!decoder.OpenFile(file, name, error) ||
          decoder.Decode(time, error) != VideoDecoder::Result::Picture) {
        // A clip that ends before its first picture leaves the error text empty, so it gets a line
        // of its own.
        errors->push_back(error.empty() ? name + ": holds no picture" : error);
      }
    }
  }
  return files.size();
}

const std::filesystem::path& VideoClips::dataDir(const World& world) { return DataDirOf(world); }

bool VideoClips::Resolve(const World& world, std::string_view name, std::filesystem::path& outFile,
                         std::string& outError) {
  if (name.empty()) {
    outError = "no clip is set";
    return false;
  }
  const std::filesystem::path relative{std::string(name)};
  // Joining a rooted path would replace the data directory instead of extending it. On Windows a
  // path can have a drive or a leading slash and still not be absolute, hence the three tests.
  bool leaves = relative.is_absolute() || relative.has_root_name() || relative.has_root_directory();
  // Any ".." part is refused, even where the whole path would stay inside, as in
  // "clips/../clips/a.webm".
  for (const auto& part : relative) leaves = leaves || part == "..";
  if (leaves) {
    outError = std::string(name) + ": a clip is named by its path inside the data directory";
    return false;
  }
  outFile = DataDirOf(world) / relative;
  return true;
}

}  // namespace eng
