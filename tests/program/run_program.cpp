/*
 * Runs the built program as a child process for the tests and prepares the files it works on.
 * ScriptedRunArgs points a run at the save and report under one directory, RunProgram blocks until
 * that run ends with its output in a log, and ReadText brings the files back. SaveAsLaterLaunchAt
 * edits the save between runs, so a first run must already have made the prefs table.
 */
#include "tests/program/run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace eng::test {

// A file that can't be opened gives an empty string, not an error.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& log) {
  std::vector<char*> argv;
  std::string program = SF_PROGRAM;
  argv.push_back(program.data());
  // argv needs writable char pointers, so they point into these copies, which must stay alive and
  // unresized until the spawn.
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Order matters: stdout goes to the log first, then stderr is made a duplicate of it. Swapped,
  // stderr would stay on the test's own output.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number, so the message uses that and not errno.
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(spawned);
    return -1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit code and gives -1, which no real exit status (0 to 255)
  // can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> ScriptedRunArgs(const std::filesystem::path& dir, const char* seconds,
                                         const char* script) {
  std::vector<std::string> args = {"--headless",
                                   "--data-dir",
                                   SF_TEST_DATA_DIR,
                                   "--save-dir",
                                   (dir / "save").string(),
                                   "--seconds",
                                   seconds,
                                   "--report",
                                   (dir / "report.json").string()};
  // With a null script the caller may append a --script path of its own.
  if (script) {
    args.push_back("--script");
    args.push_back(std::string(SF_TEST_SOURCE_DIR) + "/tests/program/scripts/" + script);
  }
  return args;
}

void SaveAsLaterLaunchAt(const std::filesystem::path& prefs, int missionIndex) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(prefs.string().c_str(), &db), SQLITE_OK);
  const std::string sql =
      "insert or replace into prefs values('FirstTime', 'int', 1);"
      "insert or replace into prefs values('MissionIndex', 'int', " +
      std::to_string(missionIndex) +
      ");"
      "insert or replace into prefs select 'LOGIN7DAY_LAST_DAY_PLAY', 'string', value "
      "from prefs where key = 'last_Session_Day';"
      "insert or replace into prefs values('LOGIN7DAY_CLAIMED', 'int', 1);"
      "insert or replace into prefs values('LOGIN7DAY_COUNT', 'int', 1);";
  char* error = nullptr;
  // Stops at the first statement that fails; those before it stay applied.
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

}  // namespace eng::test
