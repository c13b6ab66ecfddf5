#pragma once
#include <string>
#include <vector>

namespace app {

// The whole program: parse the command line, boot the game, run it, write the report.
// Returns the process exit status.
int Run(const std::vector<std::string>& args);

}  // namespace app
