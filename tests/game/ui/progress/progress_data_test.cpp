// The achievement and reward-track data: what ships loads, and data the screens could not use is
// refused at load with the file, the asset and the field named.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/assets.h"
#include "engine/data/data_error.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

// Writes small asset files into a temporary directory, loads them through the engine's own loader
// and checks the text of the refusal. The helper points the world at a new directory for each call
// and turns a thrown DataError into its message, so the table test below compares one string
// whether the asset loaded or not. Every refusal must also name the file it came from.
class ProgressDataTest : public eng::test::WorldFixture {
 protected:
  void TearDown() override {
    // Runs before the base teardown, while the world is still in use here; the data directory set
    // last belonged to a local of LoadFault.
    eng::Assets::Reset(world());
    WorldFixture::TearDown();
  }

  // The load's error line, empty when the asset loaded.
  std::string LoadFault(const std::string& type, const std::string& fields) {
    eng::test::TempDataDir dir;
    dir.Write("assets/bad.json",
              R"({"type": ")" + type + R"(", "name": "Bad", "fields": )" + fields + "}");
    // A valid item, so that a reward naming Cash1 resolves and the null reward is the only fault
    // in its row.
    dir.Write("assets/items.json",
              R"({"type": "Game.CashItem", "name": "Cash1", "fields": {"amount": 1}})");
    eng::Assets::SetDataDir(world(), dir.path());
    try {
      eng::Assets::Load(world(), std::string("Bad"), *eng::TypeRegistry::Find(type));
    } catch (const eng::DataError& e) {
      const std::string line = e.what();
      EXPECT_NE(line.find("bad.json"), std::string::npos) << line;
      return line;
    }
    return "";
  }
};

TEST_F(ProgressDataTest, UnusableAchievementsAreRefusedNamingTheField) {
  struct Case {
    const char* fields;
    const char* says;  // empty: loads
  };
  const Case cases[] = {
      {R"({"achievementName": "A", "milestones": [{"mileStoneMaxProgress": 5}]})", ""},
      {R"({"achievementName": "A", "milestones": []})", "milestones must list at least one"},
      {R"({"achievementName": "A"})", "milestones must list at least one"},
      {R"({"milestones": [{"mileStoneMaxProgress": 5}]})", "achievementName must not be empty"},
      {R"({"achievementName": "A", "milestones": [{"mileStoneMaxProgress": -5}]})",
       "milestones[0].mileStoneMaxProgress"},
      {R"({"achievementName": "A", "milestones": [{"rewards": [{"asset": "Cash1"}]},
          {"rewards": [null]}]})",
       "milestones[1].rewards names no item"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    const std::string fault = LoadFault("Game.PlayerSwingAchievement", c.fields);
    // The empty case needs its own check: searching for an empty string succeeds at position 0 of
    // any text, so a refusal would pass unseen.
    if (std::string(c.says).empty()) {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
    }
  }
}

}  // namespace
}  // namespace game::test
