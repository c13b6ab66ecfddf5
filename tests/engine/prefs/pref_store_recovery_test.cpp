// A store that cannot be read is moved aside whole and the game starts fresh; a save that fails
// keeps its changes for the next one.
#include <signal.h>
#include <sys/resource.h>

#include <ctime>
#include <functional>

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "tests/engine/prefs/prefs_fixture.h"

namespace eng::test {
namespace {

using PrefStoreRecoveryTest = PrefsDirTest;

// A way to spoil the store file. make gets the path before anything exists there, even the save
// directory; WriteBytes and RunSql create the directory themselves.
struct BrokenCase {
  const char* name;
  const char* reason;  // a fragment of the error line
  std::function<void(const std::filesystem::path&)> make;
};

// The bytes depend on the index alone, so a second call gives the same 16384 bytes to compare a
// moved file with. They start 7, 138, which is not how an SQLite header begins.
std::string SixteenKilobytesOfNoise() {
  std::string bytes;
  for (int i = 0; i < 16384; ++i) bytes += static_cast<char>((i * 131 + 7) & 0xff);
  return bytes;
}

// Leaves page 1, with the header and schema, intact: the file still opens as a database with the
// right table, and the fault shows up when the table's rows are read. Offset 4096 is the start of
// page 2 at SQLite's default page size of 4096.
void DamageTablePage(const std::filesystem::path& file) {
  RunSql(file,
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
         "INSERT INTO prefs VALUES('Cash', 'int', 5);");
  std::string bytes = ReadBytes(file);
  ASSERT_GE(bytes.size(), 8192u);
  // Page 2 is the table's root: overwrite its b-tree header.
  for (std::size_t i = 4096; i < 4096 + 16; ++i) bytes[i] = '\x7f';
  WriteBytes(file, bytes);
}

const BrokenCase kBrokenCases[] = {
    {"Garbage", "not a database",
     [](const std::filesystem::path& file) { WriteBytes(file, SixteenKilobytesOfNoise()); }},
    {"OtherTable", "no table prefs",
     [](const std::filesystem::path& file) {
       RunSql(file,
              "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);");
     }},
    {"WrongColumns", "no table prefs",
     [](const std::filesystem::path& file) {
       RunSql(file, "CREATE TABLE prefs(k TEXT PRIMARY KEY, v);");
     }},
    {"NoPrimaryKey", "no table prefs",
     [](const std::filesystem::path& file) {
       // The column names are right here, yet the same refusal is expected: the primary key on key
       // is part of the required shape.
       RunSql(file, "CREATE TABLE prefs(key TEXT, type TEXT, value);");
     }},
    {"DamagedPage", "damaged", DamageTablePage},
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenStore : public PrefsDirTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenStore, IsMovedAsideWithItsSideFilesAndAFreshStoreStarts) {
  GetParam().make(File());
  // The side files come after make, when any connection that built the main file is closed and can
  // no longer act on them.
  WriteBytes(File().string() + "-wal", "stale wal");
  WriteBytes(File().string() + "-shm", "stale shm");
  const std::string original = ReadBytes(File());
  // The moved file's name ends in the second of the move. Taking the time on both sides of Open()
  // brackets it: with before 1000 and after 1001, both names are tried below.
  const std::time_t before = std::time(nullptr);

  LogCapture log;
  auto store = Open();
  const std::time_t after = std::time(nullptr);
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("Cash", -1), -1);
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  // front() is the first captured line, so this also fails if something else is logged ahead of
  // the error.
  const std::string line = log.Lines().front().text;
  EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;

  std::string aside;
  for (std::time_t t = before; t <= after; ++t) {
    const std::string name = "prefs.sqlite.corrupt-" + std::to_string(t);
    if (std::filesystem::exists(SaveDir() / name)) aside = name;
  }
  ASSERT_FALSE(aside.empty()) << "no moved file among: " << ::testing::PrintToString(DirNames());
  EXPECT_NE(line.find((SaveDir() / aside).string()), std::string::npos) << line;
  // All three files must share the new stem, because SQLite finds a write-ahead log by adding -wal
  // to the database's name.
  EXPECT_EQ(ReadBytes(SaveDir() / aside), original);
  EXPECT_EQ(ReadBytes(SaveDir() / (aside + "-wal")), "stale wal");
  EXPECT_EQ(ReadBytes(SaveDir() / (aside + "-shm")), "stale shm");

  store->SetInt("Cash", 50);
  ASSERT_TRUE(store->Save());
  store.reset();
  // Drops the error from the first opening, so that the zero below speaks for the reopening alone.
  log.Clear();
  EXPECT_EQ(Open()->GetInt("Cash"), 50);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// GoogleTest allows only letters, digits and underscores in these names, so a case name must not
// contain spaces.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenStore, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Within one second a second broken file must not replace the copy of the first.
TEST_F(PrefStoreRecoveryTest, MovedFileNeverReplacesAnEarlierOne) {
  const std::time_t now = std::time(nullptr);
  // Takes the names for this second and the next five, so the move meets a taken name even if the
  // clock ticks before Open().
  for (std::time_t t = now; t <= now + 5; ++t) {
    WriteBytes(SaveDir() / ("prefs.sqlite.corrupt-" + std::to_string(t)), "earlier");
  }
  WriteBytes(File(), SixteenKilobytesOfNoise());
  LogCapture log;
  auto store = Open();
  ASSERT_TRUE(store->IsPersistent());
  int moved = 0;
  for (std::time_t t = now; t <= now + 5; ++t) {
    const auto base = SaveDir() / ("prefs.sqlite.corrupt-" + std::to_string(t));
    EXPECT_EQ(ReadBytes(base), "earlier");
    if (std::filesystem::exists(base.string() + "-2")) {
      EXPECT_EQ(ReadBytes(base.string() + "-2"), SixteenKilobytesOfNoise());
      ++moved;
    }
  }
  EXPECT_EQ(moved, 1);
}

// Writes beyond a file-size limit fail even for root, where a read-only directory would not.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // A write past the limit raises SIGXFSZ, which kills the process by default. Ignored, it lets
    // the write fail with an error the store can report, so it must be in place before the limit
    // is.
    previous_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    // Lowers the soft limit and leaves the hard one alone, since an unprivileged process may raise
    // the soft limit again but not the hard one.
    limited.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previous_);
  }
  bool Ok() const { return ok_; }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
  bool ok_ = false;
};

TEST_F(PrefStoreRecoveryTest, FailedSaveKeepsItsChangesForTheNextSave) {
  auto store = Open();
  store->SetInt("Cash", 1);
  store->SetInt("Old", 1);
  ASSERT_TRUE(store->Save());

  // 256 KiB cannot fit under the 64 KiB limit below, whatever else the save writes.
  const std::string big(256 * 1024, 'g');
  store->SetInt("Cash", 2);
  store->SetString("Big", big);
  store->DeleteKey("Old");
  LogCapture log;
  {
    // The limit covers the whole process, so it lives in this scope and is lifted before the
    // second Save().
    FileSizeLimit limit(64 * 1024);
    ASSERT_TRUE(limit.Ok());
    EXPECT_FALSE(store->Save());
  }
  // The three are the new Cash, the added Big and the deletion of Old.
  EXPECT_TRUE(log.Contains("3 change(s) stay unsaved"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(store->HasUnsavedChanges());
  EXPECT_EQ(store->GetInt("Cash"), 2);

  // Nothing is set again before this call, so what reaches the disk is what the failed save kept.
  ASSERT_TRUE(store->Save());
  store.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("Cash"), 2);
  EXPECT_EQ(reopened->GetString("Big"), big);
  EXPECT_FALSE(reopened->HasKey("Old"));
}

}  // namespace
}  // namespace eng::test
