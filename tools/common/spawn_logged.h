#pragma once
// Starts a program for the offline tools with its standard output and error both written to one
// log file (replaced), and the caller's environment.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

// The child's pid, or -1 with error saying why it could not start. args[0] is the program.
pid_t SpawnLogged(const std::vector<std::string>& args, const std::filesystem::path& logFile,
                  std::string& error);

}  // namespace tools
