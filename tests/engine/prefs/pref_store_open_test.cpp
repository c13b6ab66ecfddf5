// Opening the save: a file that cannot be opened may be sound and is never moved aside, and the
// write-ahead log is folded in at open and at quit so killed runs do not leave it large.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "tests/engine/prefs/prefs_fixture.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;
using PrefStoreOpenTest = PrefsDirTest;

struct UnopenableCase {
  const char* name;
  const char* reason;  // the system's word for it, in the line
  std::function<void(const fs::path& file)> make;
  bool needsNonRoot;  // root reads and writes whatever the mode bits say
};

const UnopenableCase kUnopenable[] = {
    {"ADirectory", "Is a directory",
     [](const fs::path& file) { fs::create_directories(file / "inside"); }, false},
    {"ASymlinkLoop", "Too many levels of symbolic links",
     [](const fs::path& file) { fs::create_symlink(file.filename(), file); }, false},
    {"AnotherUsersFile", "Permission denied",
     [](const fs::path& file) {
       WriteBytes(file, "a sound save of another user");
       fs::permissions(file, fs::perms::none);
     },
     true},
};

TEST_F(PrefStoreOpenTest, AFileThatCannotBeOpenedIsLeftAloneAndSaysWhy) {
  for (const UnopenableCase& c : kUnopenable) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && ::geteuid() == 0) continue;
    fs::remove_all(SaveDir());
    fs::create_directories(SaveDir());
    c.make(File());
    const auto before = DirNames();

    LogCapture log;
    std::string reason;
    auto store = PrefStore::Open(SaveDir(), &reason);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_NE(reason.find(File().string()), std::string::npos) << reason;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_NE(reason.find("left as it is"), std::string::npos) << reason;
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "the caller says it once";
    EXPECT_FALSE(HasMovedAsideFile());
    EXPECT_EQ(DirNames(), before);
    store.reset();

    // Without a place for the reason, the store says it in one error line.
    auto quiet = PrefStore::Open(SaveDir());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(c.reason));
    EXPECT_FALSE(log.Contains("moved it to"));
    EXPECT_FALSE(quiet->Save());
    EXPECT_EQ(DirNames(), before);
    if (c.needsNonRoot) fs::permissions(File(), fs::perms::owner_all);
  }
}

std::uintmax_t WalSize(const fs::path& file) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file.string() + "-wal", ec);
  return ec ? 0 : size;
}

// Saves enough to grow the log: each save rewrites the rows it changes.
void ManySaves(PrefStore& store, int saves) {
  for (int i = 0; i < saves; ++i) {
    store.SetString("Blob" + std::to_string(i % 8),
                    std::string(3000, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(store.Save());
  }
}

TEST_F(PrefStoreOpenTest, ALogLeftByAKilledRunIsFoldedInAtOpen) {
  const pid_t child = ::fork();
  if (child == 0) {
    auto store = Open();
    store->SetInt("Cash", 700);
    ManySaves(*store, 300);
    ::raise(SIGKILL);
    ::_exit(3);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  ASSERT_GT(WalSize(File()), 512u * 1024) << "the killed run should leave a large log";

  auto store = Open();
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("Cash"), 700);
  EXPECT_EQ(WalSize(File()), 0u);
}

TEST_F(PrefStoreOpenTest, QuittingFoldsTheLogIn) {
  World world;
  auto store = Open();
  Prefs::Install(world, store.get());
  ManySaves(*store, 300);
  ASSERT_GT(WalSize(File()), 512u * 1024);
  store->SetInt("Cash", 9);
  Prefs::OnAppQuit(world);
  EXPECT_EQ(WalSize(File()), 0u);
  EXPECT_FALSE(store->HasUnsavedChanges());
  Prefs::Install(world, nullptr);
  store.reset();
  EXPECT_EQ(Open()->GetInt("Cash"), 9);
}

}  // namespace
}  // namespace eng::test
