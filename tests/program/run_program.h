#pragma once
// Running the built program as a player would, from the program tests.
#include <filesystem>
#include <string>
#include <vector>

namespace eng::test {

std::string ReadText(const std::filesystem::path& file);
// Runs the program with args, its output to log; the exit status, or -1 when it did not exit.
int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& log);

}  // namespace eng::test
