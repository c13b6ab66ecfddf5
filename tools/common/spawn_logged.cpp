/*
 * Launches a child through posix_spawn and returns without waiting, so the caller must reap the
 * pid with waitpid.
 */
#include "tools/common/spawn_logged.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace tools {

pid_t SpawnLogged(const std::vector<std::string>& args, const std::filesystem::path& logFile,
                  std::string& error) {
  if (args.empty()) {
    error = "no program to start";
    return -1;
  }
  // argv needs mutable char pointers; they point into this copy, which must stay unchanged until
  // the spawn returns.
  std::vector<std::string> owned = args;
  std::vector<char*> argv;
  argv.reserve(owned.size() + 1);
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Must follow the open: duplicating descriptor 1 makes both streams share one file offset, so
  // neither overwrites the other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  // PATH is not searched, and failure comes back as the return value, not in errno.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    error = "cannot start " + args[0] + ": " + std::strerror(spawned);
    return -1;
  }
  return pid;
}

}  // namespace tools
