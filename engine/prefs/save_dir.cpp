/*
 * Prepares the directory for the preference file and gets an unreadable file out of the way. A
 * database is moved together with its side files, under a name that is free for all of them, so
 * that a new one can start under the old name.
 */
#include "engine/prefs/save_dir.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 2> kSideSuffixes = {"-wal", "-shm"};

bool Exists(const fs::path& path) {
  // lstat does not follow links, so a dangling symlink also counts as taken.
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path out = path;
  out += std::string(suffix);
  return out;
}

// The first "<file>.corrupt-<now>[-n]" for which neither the main name nor a side name is taken.
fs::path FreeAsideName(const fs::path& file, std::time_t now) {
  const std::string stem = file.string() + ".corrupt-" + std::to_string(now);
  // If "prefs.sqlite.corrupt-50" or its "-wal" is taken, the next try is
  // "prefs.sqlite.corrupt-50-2". The check matters because rename would silently replace an
  // existing file.
  for (int n = 1;; ++n) {
    fs::path candidate = n == 1 ? fs::path(stem) : fs::path(stem + "-" + std::to_string(n));
    bool taken = Exists(candidate);
    for (std::string_view suffix : kSideSuffixes)
      taken = taken || Exists(WithSuffix(candidate, suffix));
    if (!taken) return candidate;
  }
}

bool RenameFile(const fs::path& from, const fs::path& to, std::string& error) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  error = "cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(errno);
  return false;
}

}  // namespace

bool MakeSaveDir(const fs::path& dir, std::string& error) {
  if (dir.empty()) {
    error = "the save directory is an empty path";
    return false;
  }
  fs::path partial;
  for (const fs::path& part : dir.lexically_normal()) {
    partial /= part;
    // The root needs no making, and a trailing slash yields an empty last part: "/a/b/" gives "/",
    // "a", "b" and "".
    if (part.empty() || part == partial.root_path()) continue;
    if (::mkdir(partial.c_str(), 0700) == 0) continue;
    struct stat info {};
    // Creating first and checking afterwards also copes with another process making the directory
    // meanwhile. stat follows links, so a symlink to a directory is accepted.
    if (errno == EEXIST && ::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    error = "cannot create the save directory " + partial.string() + ": " +
            (errno == EEXIST ? "it exists and is not a directory" : std::strerror(errno));
    return false;
  }
  return true;
}

std::optional<fs::path> MoveAside(const fs::path& file, std::time_t now, std::string& error) {
  const fs::path aside = FreeAsideName(file, now);
  if (!RenameFile(file, aside, error)) return std::nullopt;
  // SQLite finds a log by the database's name, so one left behind would sit beside the new
  // database.
  for (std::string_view suffix : kSideSuffixes) {
    const fs::path side = WithSuffix(file, suffix);
    if (Exists(side) && !RenameFile(side, WithSuffix(aside, suffix), error)) return std::nullopt;
  }
  return aside;
}

}  // namespace eng
