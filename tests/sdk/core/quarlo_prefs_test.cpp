/*
 * Checks how QuarloPrefs<T> keeps one typed value as JSON text under a key of a world's preference
 * store. Writes go through SetValue and are compared with the raw text read through eng::Prefs,
 * while other tests plant raw text first and read it back through Value. Each object holds its own
 * cache, so a test that must exercise decoding makes a new object. Text that cannot be decoded
 * gives the default plus an Info log line, which the fixture captures.
 */
#include "sdk/core/prefs/quarlo_prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "tests/sdk/core/test_support.h"

namespace quarlo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kSandboxKey = "quarlo_adjust_force_sandbox_mode";

class QuarloPrefsTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so both the world and the store exist by the time
  // they are joined.
  QuarloPrefsTest() { eng::Prefs::Install(world_, store_.get()); }
  // The store is taken out of the world first, since store_ is destroyed before world_ and the
  // world would otherwise be left with a dangling pointer.
  ~QuarloPrefsTest() override { eng::Prefs::Install(world_, nullptr); }

  std::vector<std::string> InfoLines() const { return LinesAt(log_, eng::LogLevel::Info); }

  eng::World world_;  // the store is installed into it
  std::unique_ptr<eng::PrefStore> store_ = eng::PrefStore::InMemory();
  eng::LogCapture log_;
};

TEST_F(QuarloPrefsTest, AbsentKeyReadsTheDefaultAndWritesNothing) {
  QuarloPrefs<bool> flag(world_, kSandboxKey, false);
  QuarloPrefs<int> count(world_, "count", 3);
  EXPECT_FALSE(flag.HasKey());
  EXPECT_FALSE(flag.Value());
  EXPECT_EQ(count.Value(), 3);
  // Asked of the store directly, to show that reading a default does not create the key.
  EXPECT_FALSE(eng::Prefs::HasKey(world_, kSandboxKey));
  EXPECT_FALSE(eng::Prefs::HasKey(world_, "count"));
}

TEST_F(QuarloPrefsTest, WriteStoresTheJsonTextAndNotifiesEveryTime) {
  QuarloPrefs<bool> flag(world_, kSandboxKey, false);
  std::vector<bool> seen;
  const HandlerToken token = flag.RegisterOnValueChange([&](const bool& v) { seen.push_back(v); });

  flag.SetValue(true);
  EXPECT_EQ(eng::Prefs::GetString(world_, kSandboxKey), "true");
  EXPECT_TRUE(flag.HasKey());
  EXPECT_TRUE(flag.Value());
  // Writing an equal value still calls the handler, which is why two entries are expected.
  flag.SetValue(true);
  EXPECT_THAT(seen, ElementsAre(true, true));

  EXPECT_TRUE(flag.UnregisterOnValueChange(token));
  // After the token is given back the write still reaches the store, but the handler is no longer
  // called.
  flag.SetValue(false);
  EXPECT_EQ(eng::Prefs::GetString(world_, kSandboxKey), "false");
  EXPECT_THAT(seen, ElementsAre(true, true));
}

TEST_F(QuarloPrefsTest, UndecodableTextReadsTheDefaultAndSaysSoOnce) {
  eng::Prefs::SetString(world_, kSandboxKey, "maybe");
  QuarloPrefs<bool> flag(world_, kSandboxKey, false);

  EXPECT_FALSE(flag.Value());
  // The second read must give the default again without a second log line.
  EXPECT_FALSE(flag.Value());
  EXPECT_THAT(InfoLines(), ElementsAre("Failed to deserialize Eng.Prefs key "
                                       "'quarlo_adjust_force_sandbox_mode' to type 'bool'. Using "
                                       "default value."));
  // A failed read leaves the stored text alone; only an explicit write replaces it.
  EXPECT_EQ(eng::Prefs::GetString(world_, kSandboxKey), "maybe");

  flag.SetValue(true);
  EXPECT_EQ(eng::Prefs::GetString(world_, kSandboxKey), "true");
}

TEST_F(QuarloPrefsTest, TextThatDoesNotFitTheKindExactlyReadsTheDefault) {
  // Each would otherwise become a wrong value: truncated, wrapped around or converted.
  const std::vector<std::string> forInt = {"1.5", "99999999999", "\"7\"", "true", "", "[1]"};
  for (const std::string& text : forInt) {
    eng::Prefs::SetString(world_, "count", text);
    // A new object for each text keeps an earlier cached default from answering, and gives each
    // text its own log line.
    QuarloPrefs<int> count(world_, "count", 3);
    EXPECT_EQ(count.Value(), 3) << text;
  }
  const std::vector<std::string> forFlag = {"1", "\"true\"", "True", "null"};
  for (const std::string& text : forFlag) {
    eng::Prefs::SetString(world_, kSandboxKey, text);
    // The default is true here, so reading "1" leniently as true would look the same; the line
    // count below tells the two apart.
    QuarloPrefs<bool> flag(world_, kSandboxKey, true);
    EXPECT_TRUE(flag.Value()) << text;
  }
  // One line for each rejected text: 6 for int and 4 for bool make 10.
  EXPECT_EQ(InfoLines().size(), forInt.size() + forFlag.size());
}

TEST_F(QuarloPrefsTest, TheFailureLineNamesTheStoreAndEachKind) {
  eng::Prefs::SetString(world_, "count", "many");
  eng::Prefs::SetString(world_, "rate", "fast");
  // This is valid JSON, but a number and not a string, so the string read must fail.
  eng::Prefs::SetString(world_, "label", "7");
  QuarloPrefs<int>(world_, "count", 3).Value();
  QuarloPrefs<double>(world_, "rate", 1).Value();
  QuarloPrefs<std::string>(world_, "label", "x").Value();
  const std::string store(eng::Prefs::kFullName);
  EXPECT_THAT(InfoLines(), ElementsAre("Failed to deserialize " + store +
                                           " key 'count' to type 'int'. Using default value.",
                                       "Failed to deserialize " + store +
                                           " key 'rate' to type 'double'. Using default value.",
                                       "Failed to deserialize " + store +
                                           " key 'label' to type 'string'. Using default value."));
}

TEST_F(QuarloPrefsTest, DeleteTakesPrecedenceOverTheCache) {
  QuarloPrefs<bool> flag(world_, kSandboxKey, false);
  flag.SetValue(true);
  ASSERT_TRUE(flag.Value());

  // The object has true in its cache at this point, so the reads below show that deletion
  // overrides it and brings back the default.
  flag.Delete();
  EXPECT_FALSE(flag.HasKey());
  EXPECT_FALSE(flag.Value());
  flag.SetValue(true);
  EXPECT_TRUE(flag.Value());
}

TEST_F(QuarloPrefsTest, TwoObjectsOverOneKeyCacheSeparately) {
  QuarloPrefs<bool> reader(world_, kSandboxKey, false);
  QuarloPrefs<bool> writer(world_, kSandboxKey, false);
  writer.SetValue(true);
  ASSERT_TRUE(reader.Value());

  // The reader cached true on its first read, so this write through another object does not reach
  // it, although both share the key.
  writer.SetValue(false);
  EXPECT_TRUE(reader.Value());
  EXPECT_FALSE(writer.Value());
}

// A value stays with the world it was made for when a newer world comes along, for reads and
// writes alike.
TEST_F(QuarloPrefsTest, AValueActsOnTheStoreOfItsOwnWorld) {
  QuarloPrefs<int> count(world_, "count", 3);
  eng::World later;
  eng::Prefs::SetString(later, "count", "9");
  EXPECT_FALSE(count.HasKey());
  EXPECT_EQ(count.Value(), 3);

  // Both worlds use the same key, so a write sent to the newest world would turn its "9" into "5".
  count.SetValue(5);
  EXPECT_EQ(store_->GetString("count"), "5");
  EXPECT_EQ(eng::Prefs::GetString(later, "count"), "9");
  count.Delete();
  EXPECT_FALSE(store_->HasKey("count"));
  EXPECT_TRUE(eng::Prefs::HasKey(later, "count"));
}

TEST_F(QuarloPrefsTest, TextValuesRoundTripThroughJson) {
  QuarloPrefs<std::string> name(world_, "name", "");
  name.SetValue("say \"hi\"");
  // The stored form has enclosing quotes and a backslash before each inner quote, so 8 characters
  // become 12.
  EXPECT_EQ(eng::Prefs::GetString(world_, "name"), "\"say \\\"hi\\\"\"");

  // This object has nothing cached, so its value must come from decoding the stored text.
  QuarloPrefs<std::string> again(world_, "name", "");
  EXPECT_EQ(again.Value(), "say \"hi\"");
  EXPECT_THAT(InfoLines(), IsEmpty());
}

}  // namespace
}  // namespace quarlo::test
