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
  QuarloPrefsTest() { eng::Prefs::Install(store_.get()); }
  ~QuarloPrefsTest() override { eng::Prefs::Install(nullptr); }

  std::vector<std::string> InfoLines() const { return LinesAt(log_, eng::LogLevel::Info); }

  eng::World world_;  // the store is installed into it
  std::unique_ptr<eng::PrefStore> store_ = eng::PrefStore::InMemory();
  eng::LogCapture log_;
};

TEST_F(QuarloPrefsTest, AbsentKeyReadsTheDefaultAndWritesNothing) {
  QuarloPrefs<bool> flag(kSandboxKey, false);
  QuarloPrefs<int> count("count", 3);
  EXPECT_FALSE(flag.HasKey());
  EXPECT_FALSE(flag.Value());
  EXPECT_EQ(count.Value(), 3);
  EXPECT_FALSE(eng::Prefs::HasKey(kSandboxKey));
  EXPECT_FALSE(eng::Prefs::HasKey("count"));
}

TEST_F(QuarloPrefsTest, WriteStoresTheJsonTextAndNotifiesEveryTime) {
  QuarloPrefs<bool> flag(kSandboxKey, false);
  std::vector<bool> seen;
  const HandlerToken token = flag.RegisterOnValueChange([&](const bool& v) { seen.push_back(v); });

  flag.SetValue(true);
  EXPECT_EQ(eng::Prefs::GetString(kSandboxKey), "true");
  EXPECT_TRUE(flag.HasKey());
  EXPECT_TRUE(flag.Value());
  flag.SetValue(true);
  EXPECT_THAT(seen, ElementsAre(true, true));

  EXPECT_TRUE(flag.UnregisterOnValueChange(token));
  flag.SetValue(false);
  EXPECT_EQ(eng::Prefs::GetString(kSandboxKey), "false");
  EXPECT_THAT(seen, ElementsAre(true, true));
}

TEST_F(QuarloPrefsTest, UndecodableTextReadsTheDefaultAndSaysSoOnce) {
  eng::Prefs::SetString(kSandboxKey, "maybe");
  QuarloPrefs<bool> flag(kSandboxKey, false);

  EXPECT_FALSE(flag.Value());
  EXPECT_FALSE(flag.Value());
  EXPECT_THAT(InfoLines(), ElementsAre("Failed to deserialize Eng.Prefs key "
                                       "'quarlo_adjust_force_sandbox_mode' to type 'bool'. Using "
                                       "default value."));
  EXPECT_EQ(eng::Prefs::GetString(kSandboxKey), "maybe");

  flag.SetValue(true);
  EXPECT_EQ(eng::Prefs::GetString(kSandboxKey), "true");
}

TEST_F(QuarloPrefsTest, TextThatDoesNotFitTheKindExactlyReadsTheDefault) {
  // Each would otherwise become a wrong value: truncated, wrapped around or converted.
  const std::vector<std::string> forInt = {"1.5", "99999999999", "\"7\"", "true", "", "[1]"};
  for (const std::string& text : forInt) {
    eng::Prefs::SetString("count", text);
    QuarloPrefs<int> count("count", 3);
    EXPECT_EQ(count.Value(), 3) << text;
  }
  const std::vector<std::string> forFlag = {"1", "\"true\"", "True", "null"};
  for (const std::string& text : forFlag) {
    eng::Prefs::SetString(kSandboxKey, text);
    QuarloPrefs<bool> flag(kSandboxKey, true);
    EXPECT_TRUE(flag.Value()) << text;
  }
  EXPECT_EQ(InfoLines().size(), forInt.size() + forFlag.size());
}

TEST_F(QuarloPrefsTest, TheFailureLineNamesTheStoreAndEachKind) {
  eng::Prefs::SetString("count", "many");
  eng::Prefs::SetString("rate", "fast");
  eng::Prefs::SetString("label", "7");
  QuarloPrefs<int>("count", 3).Value();
  QuarloPrefs<double>("rate", 1).Value();
  QuarloPrefs<std::string>("label", "x").Value();
  const std::string store(eng::Prefs::kFullName);
  EXPECT_THAT(InfoLines(), ElementsAre("Failed to deserialize " + store +
                                           " key 'count' to type 'int'. Using default value.",
                                       "Failed to deserialize " + store +
                                           " key 'rate' to type 'double'. Using default value.",
                                       "Failed to deserialize " + store +
                                           " key 'label' to type 'string'. Using default value."));
}

TEST_F(QuarloPrefsTest, DeleteTakesPrecedenceOverTheCache) {
  QuarloPrefs<bool> flag(kSandboxKey, false);
  flag.SetValue(true);
  ASSERT_TRUE(flag.Value());

  flag.Delete();
  EXPECT_FALSE(flag.HasKey());
  EXPECT_FALSE(flag.Value());
  flag.SetValue(true);
  EXPECT_TRUE(flag.Value());
}

TEST_F(QuarloPrefsTest, TwoObjectsOverOneKeyCacheSeparately) {
  QuarloPrefs<bool> reader(kSandboxKey, false);
  QuarloPrefs<bool> writer(kSandboxKey, false);
  writer.SetValue(true);
  ASSERT_TRUE(reader.Value());

  writer.SetValue(false);
  EXPECT_TRUE(reader.Value());
  EXPECT_FALSE(writer.Value());
}

TEST_F(QuarloPrefsTest, TextValuesRoundTripThroughJson) {
  QuarloPrefs<std::string> name("name", "");
  name.SetValue("say \"hi\"");
  EXPECT_EQ(eng::Prefs::GetString("name"), "\"say \\\"hi\\\"\"");

  QuarloPrefs<std::string> again("name", "");
  EXPECT_EQ(again.Value(), "say \"hi\"");
  EXPECT_THAT(InfoLines(), IsEmpty());
}

}  // namespace
}  // namespace quarlo::test
