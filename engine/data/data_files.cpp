/*
 * Walks a folder tree for .json files and sorts them by display path, which uses forward slashes
 * on every platform, so the load order does not depend on how the file system lists them.
 */
#include "engine/data/data_files.h"

#include <algorithm>
#include <system_error>

#include "engine/data/data_error.h"

namespace eng {

std::string DisplayPath(const std::filesystem::path& path) {
  return path.lexically_normal().generic_string();
}

std::vector<DataFile> ListDataFiles(const std::filesystem::path& dataDir,
                                    const std::string& folder) {
  std::vector<DataFile> out;
  std::error_code ec;
  const std::filesystem::path root = dataDir / folder;
  if (!std::filesystem::is_directory(root, ec)) return out;
  std::filesystem::recursive_directory_iterator it(root, ec);
  if (ec) throw DataError(DisplayPath(root) + ": cannot list the folder: " + ec.message());
  for (const auto end = std::filesystem::recursive_directory_iterator(); it != end;
       it.increment(ec)) {
    if (ec) throw DataError(DisplayPath(root) + ": cannot list the folder: " + ec.message());
    if (it->is_regular_file(ec) && it->path().extension() == ".json") {
      out.push_back({it->path(), DisplayPath(it->path())});
    }
  }
  // A failed increment() turns the iterator into the end iterator and so leaves the loop. Without
  // this check a partial listing would pass for a complete one.
  if (ec) throw DataError(DisplayPath(root) + ": cannot list the folder: " + ec.message());
  std::sort(out.begin(), out.end(),
            [](const DataFile& a, const DataFile& b) { return a.display < b.display; });
  return out;
}

}  // namespace eng
