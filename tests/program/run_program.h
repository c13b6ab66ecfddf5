#pragma once
// Running the built program as a player would, from the program tests.
#include <filesystem>
#include <string>
#include <vector>

namespace eng::test {

std::string ReadText(const std::filesystem::path& file);
// Runs the program with args, its output to log; the exit status, or -1 when it did not exit.
int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& log);

// A headless run of the shipped data for so many game seconds, saving under dir/save and
// reporting to dir/report.json, fed the named script of tests/program/scripts when one is given.
std::vector<std::string> ScriptedRunArgs(const std::filesystem::path& dir, const char* seconds,
                                         const char* script);
// Turns a first launch's save into a later launch at the story's mission of that index, with
// today's login reward claimed, so that the run starts beside that mission.
void SaveAsLaterLaunchAt(const std::filesystem::path& prefs, int missionIndex);

}  // namespace eng::test
