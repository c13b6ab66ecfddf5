/*
 * Checks how named settings assets are indexed, loaded, cached and dumped. The fixture writes a
 * small data directory before each test, and a test calls Index() to attach it to the fixture's
 * world, after adding files of its own if it needs them. Indexing and loading are separate stages:
 * a malformed entry is refused while indexing, whereas a bad field value is found only when that
 * asset is loaded. Results are judged by pointer identity, counts, captured log lines and the
 * exact text of DataError.
 */
#include "engine/data/assets.h"

#include <gtest/gtest.h>

#include "engine/data/data_error.h"
#include "engine/data/object_dump.h"
#include "tests/engine/data/test_types.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

// The directory holds four valid assets in three files. WebBomb refers to two of the others, so
// one load of it brings in three assets, while Red stays untouched unless a test asks for it.
class AssetsTest : public WorldFixture {
 protected:
  void SetUp() override {
    // WebBomb refers forward to an entry later in this file and to one in another file, so
    // resolving a reference cannot depend on the target having been loaded already.
    dir.Write("assets/gadgets.json", R"([
      {"type": "Test.Gadget", "name": "WebBomb",
       "fields": {"level": 2, "upgrade": {"asset": "WebBombPlus"}, "parts": [{"asset": "Spring"}],
                  "sdkKey": "key-0000abcd"}},
      {"type": "Test.Gadget", "name": "WebBombPlus", "fields": {"level": 3}}
    ])");
    dir.Write("assets/parts/spring.json", R"({"type": "Test.Gadget", "name": "Spring"})");
    dir.Write("assets/skins/red.json",
              R"({"type": "Test.Skin", "name": "Red", "fields": {"cards": 2}})");
    // This file must not be indexed: the first test expects four assets, and CollectingIndexErrors
    // expects no complaint about it.
    dir.Write("assets/notes.txt", "not an asset file");
  }

  // Kept out of SetUp so that a test can first write more files into dir.
  void Index() { Assets::SetDataDir(world(), dir.path()); }

  // The DataError line of loading name as a Gadget.
  std::string LoadError(const std::string& name) {
    try {
      Assets::Load<Gadget>(world(), name);
    } catch (const DataError& e) {
      return e.what();
    }
    // Matches none of the expected messages, so a load that wrongly succeeds fails the caller's
    // comparison.
    return "(no error)";
  }

  TempDataDir dir;
};

TEST_F(AssetsTest, LoadsOnceByNameAndFillsReferencesFirst) {
  Index();
  // WebBomb, WebBombPlus, Spring and Red.
  EXPECT_EQ(Assets::IndexedCount(world()), 4u);
  EXPECT_EQ(Assets::LoadedCount(world()), 0u);  // nothing is made before it is asked for
  Gadget* bomb = Assets::Load<Gadget>(world(), "WebBomb");
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->name(), "WebBomb");
  EXPECT_EQ(bomb->level, 2);
  EXPECT_EQ(bomb->coolDown, 5.0f);  // not in the file: the C++ default
  // Comparing pointers shows that a reference and a later Load by name give one shared instance,
  // not equal copies.
  EXPECT_EQ(bomb->upgrade, Assets::Load<Gadget>(world(), "WebBombPlus"));
  ASSERT_EQ(bomb->parts.size(), 1u);
  EXPECT_EQ(bomb->parts[0], Assets::Load<Gadget>(world(), "Spring"));
  // 3 is the level the file gives WebBombPlus. Seeing it here means the upgrade had its own fields
  // filled before WebBomb recorded the value.
  EXPECT_EQ(bomb->upgradeLevelSeenOnLoad, 3);
  EXPECT_EQ(Assets::Load<Gadget>(world(), "WebBomb"), bomb);
  // Still one after the repeated loads above, so a cached asset does not go through its load step
  // again.
  EXPECT_EQ(bomb->loadedCalls, 1);
  EXPECT_EQ(bomb->upgrade->loadedCalls, 1);
}

TEST_F(AssetsTest, RunTimeStateSurvivesASceneLoad) {
  Index();
  SetScenes({"first", "second"},
            [](World& w, Scene& scene, int) { w.CreateGameObject("Holder", scene); });
  world().LoadScene(0);
  Step();
  Gadget* bomb = Assets::Load<Gadget>(world(), "WebBomb");
  // Differs from the 2 in the file, so reading the asset afresh after the scene change would be
  // noticed.
  bomb->level = 5;
  world().LoadScene(1);
  Step();
  // Without a real change of scene the checks below would prove nothing, so the test stops here if
  // scene 1 is not active.
  ASSERT_EQ(world().activeScene().buildIndex(), 1);
  EXPECT_EQ(Assets::Load<Gadget>(world(), "WebBomb"), bomb);
  EXPECT_EQ(bomb->level, 5);
  EXPECT_EQ(bomb->loadedCalls, 1);
}

TEST_F(AssetsTest, MissingOrMistypedAssetsAreNullWithAWarning) {
  Index();
  LogCapture log;
  EXPECT_EQ(Assets::Load<Gadget>(world(), "Nope"), nullptr);
  EXPECT_TRUE(log.Contains("settings asset \"Nope\" not found"));
  // WebBomb exists but has another type. The caller gets null just as for an unknown name, and
  // only the warning tells the two apart.
  EXPECT_EQ(Assets::Load<Skin>(world(), "WebBomb"), nullptr);
  EXPECT_TRUE(log.Contains("settings asset \"WebBomb\" is a Test.Gadget, not a Test.Skin"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  log.Clear();
  // Exists accepts the exact type or a base such as Asset, and unlike Load it logs nothing when
  // the answer is no.
  EXPECT_TRUE(Assets::Exists(world(), "Red", TypeRegistry::Of<Skin>()));
  EXPECT_TRUE(Assets::Exists(world(), "Red", Asset::StaticType()));
  EXPECT_FALSE(Assets::Exists(world(), "Red", TypeRegistry::Of<Gadget>()));
  EXPECT_FALSE(Assets::Exists(world(), "Nope", Asset::StaticType()));
  EXPECT_TRUE(log.Lines().empty());
  // Neither the mistyped Load nor the Exists calls created an asset.
  EXPECT_EQ(Assets::LoadedCount(world()), 0u);
}

TEST_F(AssetsTest, LoadAllGoesByFilePathThenPositionAndFiltersByType) {
  Index();
  std::vector<std::string> names;
  for (Gadget* g : Assets::LoadAll<Gadget>(world())) names.push_back(g->name());
  // The paths sort as gadgets.json, parts/spring.json, skins/red.json, and entries within a file
  // keep their array order. Sorting by asset name would put Red before Spring in the full list
  // below.
  EXPECT_EQ(names, (std::vector<std::string>{"WebBomb", "WebBombPlus", "Spring"}));
  names.clear();
  for (Asset* a : Assets::LoadAll<Asset>(world())) names.push_back(a->name());
  EXPECT_EQ(names, (std::vector<std::string>{"WebBomb", "WebBombPlus", "Spring", "Red"}));
  EXPECT_EQ(Assets::LoadAll<Skin>(world()).at(0)->cards, 2);
}

TEST_F(AssetsTest, AssetsMayReferenceEachOtherInACycle) {
  dir.Write("assets/cycle.json", R"([
    {"type": "Test.Gadget", "name": "Ping", "fields": {"upgrade": {"asset": "Pong"}}},
    {"type": "Test.Gadget", "name": "Pong", "fields": {"upgrade": {"asset": "Ping"}}}
  ])");
  Index();
  Gadget* ping = Assets::Load<Gadget>(world(), "Ping");
  ASSERT_NE(ping, nullptr);
  ASSERT_NE(ping->upgrade, nullptr);
  EXPECT_EQ(ping->upgrade->name(), "Pong");
  // Ping is still being loaded when Pong asks for it, so Pong must receive that same unfinished
  // instance. Starting a second load of Ping would never end.
  EXPECT_EQ(ping->upgrade->upgrade, ping);
}

// A reference is looked up in the data set the asset loads into, whatever another world has
// loaded.
TEST_F(AssetsTest, ReferencesResolveInTheDataSetTheAssetLoadsInto) {
  Index();
  World other;  // with a data set of its own
  TempDataDir otherDir;
  otherDir.Write("assets/plus.json",
                 R"({"type": "Test.Gadget", "name": "WebBombPlus", "fields": {"level": 7}})");
  Assets::SetDataDir(other, otherDir.path());
  Gadget* bomb = Assets::Load<Gadget>(world(), "WebBomb");
  ASSERT_NE(bomb, nullptr);
  ASSERT_NE(bomb->upgrade, nullptr);
  EXPECT_EQ(bomb->upgrade, Assets::Load<Gadget>(world(), "WebBombPlus"));
  // 3 comes from this world's directory. The other world's asset of the same name has level 7, so
  // a lookup in the wrong set would show.
  EXPECT_EQ(bomb->upgrade->level, 3);
  // Loading in one world must not make anything in the other, even where the names match.
  EXPECT_EQ(Assets::LoadedCount(other), 0u);
  EXPECT_EQ(Assets::Load<Gadget>(other, "WebBombPlus")->level, 7);
  EXPECT_EQ(Assets::Load<Gadget>(other, "WebBomb"), nullptr);
}

TEST_F(AssetsTest, ARunawayChainOfReferencesFailsInsteadOfOverflowing) {
  std::string chain = "[";
  // Builds C0 to C599, each referring to the next. C600, added after the loop, has no upgrade and
  // ends the chain, so the only fault is its length.
  for (int i = 0; i < 600; ++i) {
    chain += (i ? ", " : "") + std::string(R"({"type": "Test.Gadget", "name": "C)") +
             std::to_string(i) + R"(", "fields": {"upgrade": {"asset": "C)" +
             std::to_string(i + 1) + R"("}}})";
  }
  chain += R"(, {"type": "Test.Gadget", "name": "C600"}])";
  dir.Write("assets/chain.json", chain);
  Index();
  const std::string error = LoadError("C0");
  // C0 to C511 are the 512 assets allowed, so C512 is the one refused.
  EXPECT_EQ(error, dir.Display("assets/chain.json") +
                       ": asset \"C512\": more than 512 assets reference each other in a chain");
  // Counted afresh from C1, the limit would be passed at C513. The unchanged message shows that
  // the first failure is remembered for the assets it went through.
  EXPECT_EQ(LoadError("C1"), error);
  // Shorter chains load.
  EXPECT_EQ(Assets::Load<Gadget>(world(), "C590")->upgrade->upgrade->name(), "C592");
}

TEST_F(AssetsTest, BadFieldDataIsOneLineAndStaysAnErrorOnReload) {
  // Every entry here has a valid name and type, so Index() accepts the file. The faults lie in the
  // fields and appear one by one as each asset is loaded.
  dir.Write("assets/bad.json", R"([
    {"type": "Test.Gadget", "name": "Broken", "fields": {"level": "high"}},
    {"type": "Test.Gadget", "name": "Dangling", "fields": {"upgrade": {"asset": "Nope"}}},
    {"type": "Test.Gadget", "name": "Mistyped", "fields": {"upgrade": {"asset": "Red"}}},
    {"type": "Test.Gadget", "name": "Bare", "fields": {"upgrade": "WebBomb"}},
    {"type": "Test.Gadget", "name": "Typo", "fields": {"levle": 1}},
    {"type": "Test.Gadget", "name": "Chained", "fields": {"upgrade": {"asset": "Broken"}}}
  ])");
  Index();
  const std::string file = dir.Display("assets/bad.json");
  const std::string broken =
      file + ": asset \"Broken\" field \"level\": expected an integer, got \"high\"";
  EXPECT_EQ(LoadError("Broken"), broken);
  // A second request must fail in the same way, not hand out the half-filled object left by the
  // first.
  EXPECT_EQ(LoadError("Broken"), broken);
  EXPECT_EQ(LoadError("Dangling"),
            file + ": asset \"Dangling\" field \"upgrade\": no settings asset named \"Nope\"");
  EXPECT_EQ(LoadError("Mistyped"), file + ": asset \"Mistyped\" field \"upgrade\": asset \"Red\" " +
                                       "is a Test.Skin, not a Test.Gadget");
  EXPECT_EQ(LoadError("Bare"), file + ": asset \"Bare\" field \"upgrade\": expected " +
                                   "{\"asset\": \"Name\"} or null, got \"WebBomb\"");
  EXPECT_EQ(LoadError("Typo"), file + ": asset \"Typo\" field \"levle\": no such field");
  // The fault is reported where it is, not where it was reached from.
  EXPECT_EQ(LoadError("Chained"), broken);
}

TEST_F(AssetsTest, BadIndexEntriesNameTheirFile) {
  // The file's content, and the message expected after the file's name.
  struct Case {
    const char* text;
    const char* error;
  };
  // A fault is tied to the asset's name where possible, otherwise to its position counted from
  // zero. An unknown key is reported by position even when the entry has a name, as the "feilds"
  // case shows.
  const Case cases[] = {
      {R"({"type": "Test.Gadgte", "name": "A"})", "asset \"A\": unknown type \"Test.Gadgte\""},
      {R"({"type": "Test.Beacon", "name": "A"})",
       "asset \"A\": type Test.Beacon is not a settings asset"},
      {R"({"type": "Eng.Asset", "name": "A"})", "asset \"A\": type Eng.Asset is abstract"},
      {R"({"type": "Test.Gadget"})", "asset 0: needs a \"name\" that is a non-empty string"},
      {R"([{"type": "Test.Skin", "name": "B"}, {"name": "A"}])",
       "asset \"A\": needs a \"type\" that is a string"},
      {R"({"type": "Test.Gadget", "name": "A", "fields": [1]})",
       "asset \"A\": \"fields\" must be an object, got [1]"},
      {R"({"type": "Test.Gadget", "name": "A", "feilds": {}})", "asset 0: unknown key \"feilds\""},
      {R"([{"type": "Test.Gadget", "name": "A"}, 3])", "asset 1: expected an object, got 3"},
  };
  for (const Case& c : cases) {
    // A fresh directory for each case leaves x.json as the only possible source of an error.
    TempDataDir bad;
    bad.Write("assets/x.json", c.text);
    try {
      Assets::SetDataDir(world(), bad.path());
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const DataError& e) {
      EXPECT_EQ(e.what(), bad.Display("assets/x.json") + ": " + c.error);
    }
  }
}

TEST_F(AssetsTest, CollectingIndexErrorsKeepsTheGoodFiles) {
  dir.Write("assets/again.json", R"({"type": "Test.Skin", "name": "Red"})");
  dir.Write("assets/broken.json", R"({"type": )");
  std::vector<std::string> errors;
  // With a list to fill, faults are gathered and indexing goes on. Without one, as at the end of
  // this test, the first fault is thrown.
  Assets::SetDataDir(world(), dir.path(), &errors);
  ASSERT_EQ(errors.size(), 2u);
  // again.json sorts before skins/red.json, so the later file is the one refused.
  EXPECT_EQ(errors[1], dir.Display("assets/skins/red.json") + ": asset \"Red\": the name is " +
                           "already used in " + dir.Display("assets/again.json"));
  // Finding the text at position 0 makes this a prefix test, which leaves the JSON parser's own
  // wording open. Errors come in path order, so broken.json precedes skins/red.json.
  EXPECT_EQ(errors[0].rfind(dir.Display("assets/broken.json") + ": invalid JSON: ", 0), 0u);
  EXPECT_NE(Assets::Load<Gadget>(world(), "WebBomb"), nullptr);
  EXPECT_THROW(Assets::SetDataDir(world(), dir.path()), DataError);
}

TEST_F(AssetsTest, DumpsShowFieldsWithSecretsMasked) {
  Index();
  const std::vector<std::string> lines = DumpFields(*Assets::Load<Gadget>(world(), "WebBomb"));
  // References are printed by name and not followed, a null one is shown as null, and only the
  // last four characters of the key remain.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "level: 2", "coolDown: 5", "upgrade: asset \"WebBombPlus\"",
                       "parts: [asset \"Spring\"]", "spawns: null", "sdkKey: \"****abcd\""}));
}

}  // namespace
}  // namespace eng::test
