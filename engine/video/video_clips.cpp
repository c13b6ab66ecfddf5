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

// Outside any world no clip folder is known.
const std::filesystem::path& CurrentDataDir() {
  static const std::filesystem::path kNone;
  const DataSet* data = World::CurrentDataOrNull();
  const ClipFolder* folder = data ? data->FindPart<ClipFolder>() : nullptr;
  return folder ? folder->dataDir : kNone;
}

const DataFolderRegistrar kClipFolder(std::string(VideoClips::kFolder),
                                      [](const std::filesystem::path& dataDir,
                                         std::vector<std::string>* errors) {
                                        return VideoClips::SetDataDir(dataDir, errors);
                                      });

}  // namespace

bool VideoClips::IsClipFile(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".webm" || ext == ".mkv" || ext == ".mp4";
}

std::size_t VideoClips::SetDataDir(const std::filesystem::path& dataDir,
                                   std::vector<std::string>* errors) {
  World::Current().data().Part<ClipFolder>().dataDir = dataDir;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  const std::filesystem::path folder = dataDir / kFolder;
  if (!std::filesystem::is_directory(folder, ec)) return 0;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && IsClipFile(it->path())) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  if (errors) {
    VideoDecoder decoder;
    for (const auto& file : files) {
      const std::string name = file.lexically_relative(dataDir).generic_string();
      std::string error;
      double time = 0;
      if (!decoder.OpenFile(file, name, error) ||
          decoder.Decode(time, error) != VideoDecoder::Result::Picture) {
        errors->push_back(error.empty() ? name + ": holds no picture" : error);
      }
    }
  }
  return files.size();
}

const std::filesystem::path& VideoClips::dataDir() { return CurrentDataDir(); }

bool VideoClips::Resolve(std::string_view name, std::filesystem::path& outFile,
                         std::string& outError) {
  if (name.empty()) {
    outError = "no clip is set";
    return false;
  }
  const std::filesystem::path relative{std::string(name)};
  bool leaves = relative.is_absolute() || relative.has_root_name() || relative.has_root_directory();
  for (const auto& part : relative) leaves = leaves || part == "..";
  if (leaves) {
    outError = std::string(name) + ": a clip is named by its path inside the data directory";
    return false;
  }
  outFile = CurrentDataDir() / relative;
  return true;
}

}  // namespace eng
