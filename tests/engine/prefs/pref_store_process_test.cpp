// The store against other processes: one killed outright, one holding the file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "tests/engine/prefs/prefs_fixture.h"

namespace eng::test {
namespace {

using PrefStoreProcessTest = PrefsDirTest;

// Runs body in a child process; body's return value is the child's exit code. No store may be
// open in this process when it forks.
pid_t Spawn(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

TEST_F(PrefStoreProcessTest, KilledProcessLeavesExactlyItsLastSave) {
  {
    auto store = Open();
    store->SetInt("MissionIndex", 1);
    store->SetString("Doomed", "saved before");
    ASSERT_TRUE(store->Save());
  }
  const pid_t child = Spawn([this] {
    auto store = Open();
    store->SetInt("Cash", 500);
    store->SetFloat("ResScale", 0.75f);
    store->SetInt("MissionIndex", 2);
    store->DeleteKey("Doomed");
    if (!store->Save()) return 2;
    store->SetInt("Cash", 9999);
    store->SetInt("Unsaved", 1);
    store->DeleteKey("MissionIndex");
    store->DeleteAll();
    ::raise(SIGKILL);
    return 3;
  });
  ASSERT_GT(child, 0);
  const int status = Wait(child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  auto store = Open();
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("Cash"), 500);
  EXPECT_EQ(store->GetFloat("ResScale"), 0.75f);
  EXPECT_EQ(store->GetInt("MissionIndex"), 2);
  EXPECT_FALSE(store->HasKey("Doomed"));
  EXPECT_FALSE(store->HasKey("Unsaved"));
  store.reset();
  EXPECT_EQ(Rows().size(), 3u);
}

// Two copies of the game on one save: the second must neither read a half-written state nor
// overwrite the first one's progress, and a locked file is not a corrupt one.
TEST_F(PrefStoreProcessTest, StoreHeldByAnotherProcessIsLeftUntouched) {
  {
    auto store = Open();
    store->SetInt("Cash", 100);
    ASSERT_TRUE(store->Save());
  }
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = Spawn([&] {
    auto store = Open();
    store->SetInt("Cash", 200);
    const bool saved = store->Save();
    char byte = saved ? 'k' : 'x';
    if (::write(ready[1], &byte, 1) != 1) return 2;
    if (::read(done[0], &byte, 1) != 1) return 3;
    return 0;
  });
  ASSERT_GT(child, 0);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'k');

  {
    LogCapture log;
    auto store = Open();
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(log.Contains("in use by another process"));
    EXPECT_FALSE(log.Contains("moved it to"));
    EXPECT_FALSE(store->HasKey("Cash"));
    store->SetInt("Cash", 1);
    store->SetInt("Intruder", 1);
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(store->HasUnsavedChanges());
  }
  ASSERT_EQ(::write(done[1], "q", 1), 1);
  EXPECT_EQ(Wait(child), 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);

  EXPECT_EQ(Rows(), (std::map<std::string, std::string>{{"Cash", "int:200"}}));
  EXPECT_FALSE(HasMovedAsideFile());
}

}  // namespace
}  // namespace eng::test
