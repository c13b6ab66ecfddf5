// A pedestrian whose clip fields do not all play is bad data: the data check names the template,
// the object and the field, and the pool refuses to fill with it, instead of a figure that stands
// idle where it should cheer or cower.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/layers.h"
#include "engine/data/data_error.h"
#include "engine/data/data_lint.h"
#include "engine/data/data_setup.h"
#include "engine/data/templates.h"
#include "engine/prefs/prefs.h"
#include "game/city/pedestrians/npc_pool.h"
#include "tests/game/pedestrians/shipped_pedestrian.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

using nlohmann::json;

// One way to spoil the shipped template. The change is a plain function pointer, so its lambda can
// capture nothing, and fault is searched for as a substring, so it may hold just the telling part
// of the line.
struct BrokenClips {
  const char* what;
  void (*change)(json& pedestrian);
  const char* fault;  // what the error line says
};

// The pool test below picks entry 1 by index, so new entries belong at the end. The lambdas use
// at(), which throws when the shipped template lacks the field, rather than quietly adding one.
const BrokenClips kBroken[] = {
    {"a cheer too few", [](json& p) { ControllerFields(p).at("cheerAnims").erase(2); },
     "field \"cheerAnims\" has 2 clips; it needs one for each of the triggers Cheer1, Cheer2 and "
     "Cheer3"},
    {"a scare the table lacks",
     [](json& p) { ControllerFields(p).at("scaredAnim").at("clip") = "PedCower"; },
     "field \"scaredAnim\" names clip \"PedCower\", which clip table \"PedestrianClips\" does not "
     "hold"},
    {"a cheer the table lacks",
     [](json& p) { ControllerFields(p).at("cheerAnims").at(1).at("clip") = "PedWave"; },
     "field \"cheerAnims[1]\" names clip \"PedWave\""},
    {"an idle with no clip", [](json& p) { ControllerFields(p).at("idleAnim").erase("clip"); },
     "field \"idleAnim\" names no clip"},
    {"no animation player",
     [](json& p) {
       json& components = p.at("components");
       for (auto it = components.begin(); it != components.end(); ++it) {
         if (it->at("type") == "Eng.AnimationPlayer") {
           // Erasing from a JSON array invalidates its iterators, so the loop must stop here.
           components.erase(it);
           break;
         }
       }
       // The looks' figures drew from it.
       for (json& look : p.at("children")) look.at("components").erase(1);
     },
     "no Eng.AnimationPlayer beside it to play its clips"},
};

TEST(ShippedPedestrianDataTest, TheDataCheckNamesTheFieldWhoseClipCannotPlay) {
  {
    // The unchanged template must give no errors first; only then can the single error of each
    // case below be put down to its change.
    SCOPED_TRACE("as shipped");
    eng::test::TempDataDir dir;
    WriteShippedPedestrian(dir);
    const eng::LintResult result = eng::LintData(dir.path());
    EXPECT_EQ(result.templates, 1u);
    for (const std::string& e : result.errors) ADD_FAILURE() << e;
  }
  for (const BrokenClips& c : kBroken) {
    SCOPED_TRACE(c.what);
    // A new directory for each case keeps one change from leaking into the next.
    eng::test::TempDataDir dir;
    WriteShippedPedestrian(dir, c.change);
    const eng::LintResult result = eng::LintData(dir.path());
    // front() on an empty list is undefined, so this has to be an ASSERT. It also ends the whole
    // test, leaving later cases unrun.
    ASSERT_EQ(result.errors.size(), 1u);
    const std::string& line = result.errors.front();
    EXPECT_NE(line.find("template \"Pedestrian\""), std::string::npos) << line;
    EXPECT_NE(line.find("Game.NPCController of 'Pedestrian'"), std::string::npos) << line;
    EXPECT_NE(line.find(c.fault), std::string::npos) << line;
  }
}

class PedestrianPoolDataTest : public eng::test::WorldFixture {
 protected:
  void TearDown() override { WorldFixture::TearDown(); }
  // As a member it outlives the test body and TearDown, so the directory object is still there
  // while the world is taken down.
  eng::test::TempDataDir dir_;
};

TEST_F(PedestrianPoolDataTest, ThePoolRefusesAPedestrianThatCannotPlayACheer) {
  WriteShippedPedestrian(dir_, kBroken[1].change);
  // The data goes in before Find, which looks the template up in this world.
  eng::InstallData(world(), dir_.path());
  eng::Prefs::SetFloat(world(), "CityDensity", 0.5f);
  NPCPool& pool = CreateObject("Pedestrians").AddComponent<NPCPool>();
  pool.prefab = eng::Templates::Find(world(), kPedestrianTemplate);
  try {
    Step();
    // Reached only when the step returns without throwing. An exception of another type is not
    // caught here and fails the test as well.
    ADD_FAILURE() << "the pool filled with a pedestrian that cannot cower";
  } catch (const eng::DataError& e) {
    const std::string line = e.what();
    EXPECT_NE(line.find("NPCPool on \"Pedestrians\": template \"Pedestrian\""), std::string::npos)
        << line;
    EXPECT_NE(line.find(kBroken[1].fault), std::string::npos) << line;
  }
  // The refusal must leave nothing behind: no figure may have been added before the error was
  // thrown.
  EXPECT_TRUE(pool.npcsAvailable.empty());
}

}  // namespace
}  // namespace game::test
