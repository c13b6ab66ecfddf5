/*
 * Exercises a store within one process: values go in through the setters, are read from memory,
 * saved, and read again through a newly opened store. Rows(), QueryText() and ReadBytes() look at
 * the disk without the store, so a mistake shared by its writing and reading still shows. A
 * persistent store keeps its file to itself, so tests end one store, by a scope or reset(), before
 * they reopen the file or query its rows. Other tests cover unusable rows, a blocked directory, a
 * second store on the file and a store with no file.
 */
#include "engine/prefs/pref_store.h"

#include <sys/stat.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "tests/engine/prefs/prefs_fixture.h"

namespace eng::test {
namespace {

using PrefStoreTest = PrefsDirTest;

// The initializer's type picks the kind under test: 3.0f is stored as a float although its value
// is whole.
struct StoredCase {
  std::string key;
  PrefValue value;
};

// Kinds, extremes and keys that would break SQL built from text.
std::vector<StoredCase> RoundTripCases() {
  const float inf = std::numeric_limits<float>::infinity();
  return {
      {"Cash", 1234567},
      {"int.min", INT_MIN},
      {"int.max", INT_MAX},
      {"ResScale", 0.55f},
      {"whole", 3.0f},
      {"negative.zero", -0.0f},
      {"float.max", FLT_MAX},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"inf", inf},
      {"minus.inf", -inf},
      {"empty", std::string()},
      {"utf8", std::string("Sk\xc3\xaftter \xe2\x9c\x93")},
      {"nul", std::string("a\0b", 3)},
      {"json", std::string("true")},
      {"digits", std::string("42")},
      {"large", std::string(200000, 'x')},
      {"'); DROP TABLE prefs; --", 7},
      {"", 5},
      {"key with\nnewline", std::string("v")},
      {"\xd0\x9a\xd0\xbb\xd1\x8e\xd1\x87", 1.5f},
  };
}

// The variant holds one kind at a time, so just one of these lookups gives a pointer and one
// setter runs.
void Set(PrefStore& store, const StoredCase& c) {
  if (const int* i = std::get_if<int>(&c.value)) store.SetInt(c.key, *i);
  if (const float* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
  if (const std::string* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
}

// Floats compare by bits, so that -0 and +0 differ.
void ExpectStored(const PrefStore& store, const StoredCase& c) {
  // The defaults passed below (-99, -99.0f, "default") equal no value in the cases, so a getter
  // that falls back to its default fails the comparison.
  SCOPED_TRACE("key '" + c.key + "'");
  EXPECT_TRUE(store.HasKey(c.key));
  if (const int* i = std::get_if<int>(&c.value)) {
    EXPECT_EQ(store.GetInt(c.key, -99), *i);
  }
  if (const float* f = std::get_if<float>(&c.value)) {
    // -0.0f is 0x80000000 and 0.0f is 0x00000000, yet == on floats calls them equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(c.key, -99.0f)),
              std::bit_cast<std::uint32_t>(*f));
  }
  if (const std::string* s = std::get_if<std::string>(&c.value)) {
    EXPECT_EQ(store.GetString(c.key, "default"), *s);
  }
}

TEST_F(PrefStoreTest, EveryKindRoundTripsThroughSaveAndReopen) {
  const std::vector<StoredCase> cases = RoundTripCases();
  {
    auto store = Open();
    ASSERT_TRUE(store->IsPersistent());
    for (const auto& c : cases) Set(*store, c);
    for (const auto& c : cases) ExpectStored(*store, c);  // visible before any save
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedChanges());
  }
  auto reopened = Open();
  for (const auto& c : cases) ExpectStored(*reopened, c);

  // Closes the store first, because Rows() needs the file free.
  reopened.reset();
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), cases.size());
  for (const auto& c : cases) {
    const std::string type(PrefTypeName(c.value));
    // The extra character takes in the colon: for int it compares the first four characters with
    // "int:".
    EXPECT_EQ(rows.at(c.key).substr(0, type.size() + 1), type + ":") << c.key;
  }
  EXPECT_EQ(rows.at("Cash"), "int:1234567");
  // Counts rows whose SQLite storage class disagrees with their type column. A float 3.0 kept as
  // an integer would be counted, though it reads back as the same number.
  EXPECT_EQ(QueryText("SELECT count(*) FROM prefs WHERE typeof(value) <> CASE type"
                      " WHEN 'int' THEN 'integer' WHEN 'float' THEN 'real' ELSE 'text' END"),
            "0");
  // WAL mode is recorded in the database file, so this separate connection reports what the store
  // chose.
  EXPECT_EQ(QueryText("PRAGMA journal_mode"), "wal");
}

// SQLite turns a bound NaN into NULL, so a NaN cannot make the trip as a plain REAL the way the
// other floats do. It also never equals itself, hence isnan below; the default 1.0f would expose a
// lost value.
TEST_F(PrefStoreTest, NanSurvivesSaveAndIsNotTheDefault) {
  {
    auto store = Open();
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store->Save());
  }
  auto reopened = Open();
  EXPECT_TRUE(reopened->HasKey("nan"));
  EXPECT_TRUE(std::isnan(reopened->GetFloat("nan", 1.0f)));
}

TEST_F(PrefStoreTest, ReadOfAnotherKindOrMissingKeyGivesTheDefault) {
  struct Case {
    const char* key;
    PrefValue stored;
  };
  const std::vector<Case> cases = {{"i", 42}, {"f", 42.0f}, {"s", std::string("42")}};
  // Runs once on unsaved values in memory and once on a reopened store, so both must refuse the
  // same conversions. Each key skips the getter of its own kind and asks the other two: "s" holds
  // the text 42, and GetInt still gives -1.
  auto check = [&](const PrefStore& store) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.key);
      if (!std::holds_alternative<int>(c.stored)) {
        EXPECT_EQ(store.GetInt(c.key, -1), -1);
      }
      if (!std::holds_alternative<float>(c.stored)) {
        EXPECT_EQ(store.GetFloat(c.key, -1.5f), -1.5f);
      }
      if (!std::holds_alternative<std::string>(c.stored)) {
        EXPECT_EQ(store.GetString(c.key, "d"), "d");
      }
    }
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    EXPECT_EQ(store.GetFloat("missing", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetString("missing"), "");
    // A write of another kind replaces the kind, not only the value.
    EXPECT_EQ(store.GetString("retyped", "d"), "one");
    EXPECT_EQ(store.GetInt("retyped", -1), -1);
  };
  {
    auto store = Open();
    store->SetInt("i", 42);
    store->SetFloat("f", 42.0f);
    store->SetString("s", "42");
    store->SetInt("retyped", 1);
    store->SetString("retyped", "one");
    check(*store);
    ASSERT_TRUE(store->Save());
  }
  // The temporary store lives until the end of this statement, which covers the whole check.
  check(*Open());
}

TEST_F(PrefStoreTest, DeletesReachTheFileOnSave) {
  {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    ASSERT_TRUE(store->Save());
    store->DeleteKey("b");
    store->SetInt("e", 5);
    store->DeleteKey("e");  // set and deleted between saves: never written
    EXPECT_FALSE(store->HasKey("b"));
    ASSERT_TRUE(store->Save());
  }
  EXPECT_EQ(Rows(), (std::map<std::string, std::string>{{"a", "int:1"}, {"c", "int:3"}}));

  {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("b"));
    // This key outlives the DeleteAll below, while the ordinary key a does not.
    store->SetString("sf.engine", "kept");
    ASSERT_TRUE(store->Save());
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("sf.engine"));
    // A save that wrote d first and cleared the table afterwards would lose it, so the order of
    // clear and set has to be kept.
    store->SetInt("d", 4);  // written after the clear, so it stays
    ASSERT_TRUE(store->Save());
  }
  EXPECT_EQ(Rows(),
            (std::map<std::string, std::string>{{"d", "int:4"}, {"sf.engine", "string:kept"}}));
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("d"), 4);
  EXPECT_FALSE(reopened->HasKey("c"));
}

TEST_F(PrefStoreTest, OnlySavedChangesAreOnDiskAfterReopen) {
  LogCapture log;
  {
    auto store = Open();
    store->SetInt("Cash", 100);
    store->SetInt("MissionIndex", 3);
    ASSERT_TRUE(store->Save());
    // One overwrite, one new key and one deletion make the three unsaved changes the log must
    // report when the store is destroyed.
    store->SetInt("Cash", 999);
    store->SetInt("FirstTime", 1);
    store->DeleteKey("MissionIndex");
    EXPECT_TRUE(store->HasUnsavedChanges());
  }
  EXPECT_TRUE(log.Contains("3 unsaved change(s)"));
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("Cash"), 100);
  EXPECT_EQ(reopened->GetInt("MissionIndex"), 3);
  EXPECT_FALSE(reopened->HasKey("FirstTime"));

  reopened->DeleteAll();
  reopened.reset();
  // The two rows are Cash and MissionIndex, as the only save left them.
  EXPECT_EQ(Rows().size(), 2u) << "an unsaved DeleteAll must not clear the file";
}

TEST_F(PrefStoreTest, SaveDirectoryIsMadeWithPrivateMode) {
  // Neither these two levels nor SaveDir() itself exists yet, so Open() has to make three
  // directories, and the mode is checked on each.
  const auto nested = SaveDir() / "deeper" / "still";
  auto store = PrefStore::Open(nested);
  EXPECT_TRUE(store->IsPersistent());
  for (const auto& dir : {SaveDir(), SaveDir() / "deeper", nested}) {
    // The struct keyword is needed because the function stat hides the type of the same name.
    struct stat info {};
    ASSERT_EQ(::stat(dir.c_str(), &info), 0) << dir;
    // The mask drops the file-type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << dir;
  }
}

TEST_F(PrefStoreTest, SaveDirectoryThatIsAFileLeavesAStoreThatCannotSave) {
  // A plain file sits where the directory should go, so no directory can be made there.
  WriteBytes(SaveDir(), "not a directory");
  LogCapture log;
  auto store = Open();
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(log.Contains("not a directory"));
  store->SetInt("Cash", 5);
  EXPECT_EQ(store->GetInt("Cash"), 5);
  EXPECT_FALSE(store->Save());
  // The total over both calls, the opening and the failed Save().
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_EQ(ReadBytes(SaveDir()), "not a directory");
}

TEST_F(PrefStoreTest, UnusableRowsAreSkippedWithOneErrorAndKeptOnDisk) {
  // Two of the eight rows are usable: Cash, and AsFloat, whose integer 2 reads as 2.0. The others
  // fail one each: text in an int row, 1099511627776 (2 to the 40th) beyond int, the unknown type
  // bool, 1e300 beyond float, a blob as a string, and a blob as the key.
  RunSql(File(),
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
         "INSERT INTO prefs VALUES('Cash', 'int', 5), ('AsFloat', 'float', 2),"
         "  ('Text', 'int', 'abc'), ('Huge', 'int', 1099511627776), ('Kind', 'bool', 1),"
         "  ('Wide', 'float', 1e300), ('Blob', 'string', x'00ff'), (x'6b', 'int', 1);");
  LogCapture log;
  {
    auto store = Open();
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Cash"), 5);
    EXPECT_EQ(store->GetFloat("AsFloat"), 2.0f);
    // "k" is the blob key x'6b' read as text; it must not turn up under that name.
    for (const char* bad : {"Text", "Huge", "Kind", "Wide", "Blob", "k"}) {
      EXPECT_FALSE(store->HasKey(bad)) << bad;
    }
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("skipped 6 unusable row(s)"));
    store->SetInt("Cash", 6);
    ASSERT_TRUE(store->Save());
  }
  // All eight rows are still there, so a save must update the changed row rather than rewrite the
  // table from memory, where the six skipped ones are absent.
  EXPECT_EQ(Rows().size(), 8u);
  EXPECT_EQ(Rows().at("Cash"), "int:6");
}

// Both stores live in this one process, so the file must be refused to a second store here too,
// not just across processes.
TEST_F(PrefStoreTest, SecondStoreOnTheSameFileDoesNotTouchIt) {
  auto first = Open();
  first->SetInt("Cash", 10);
  ASSERT_TRUE(first->Save());
  LogCapture log;
  auto second = Open();
  EXPECT_FALSE(second->IsPersistent());
  EXPECT_TRUE(log.Contains("in use by another process"));
  EXPECT_FALSE(second->HasKey("Cash"));
  second->SetInt("Cash", 0);
  EXPECT_FALSE(second->Save());
  // Goes while the first store is still open and with an unsaved Cash of 0, which must not reach
  // the file.
  second.reset();
  first.reset();
  EXPECT_EQ(Rows().at("Cash"), "int:10");
  EXPECT_FALSE(HasMovedAsideFile());
}

TEST(PrefStoreInMemory, KeepsValuesAndSavesNothing) {
  auto store = PrefStore::InMemory();
  EXPECT_FALSE(store->IsPersistent());
  store->SetString("s", "v");
  // With no file to write, Save() still succeeds and clears the unsaved state, unlike a store
  // whose file could not be opened, where it returns false.
  EXPECT_TRUE(store->Save());
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_EQ(store->GetString("s"), "v");
}

}  // namespace
}  // namespace eng::test
