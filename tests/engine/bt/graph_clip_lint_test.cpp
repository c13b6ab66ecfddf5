// The data check refuses a behaviour graph that names a clip its owner's animation player does not
// hold: in a clip set, a single clip's transition or a mixer's children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/clip_transition.h"
#include "engine/anim/linear_mixer_transition.h"
#include "engine/bt/bt_task.h"
#include "engine/bt/task_registry.h"
#include "engine/data/data_lint.h"
#include "tests/engine/bt/bt_test_tasks.h"
#include "tests/support/temp_data_dir.h"

namespace eng::bt::test {
namespace {

// Plays a single clip and a mixer (it only has to read them: the check never runs a task).
class MixerTask : public ActionOn<Component> {
 public:
  ClipTransition hit;
  LinearMixerTransition run;
  template <class R>
  void Params(R& r) {
    // These names are the keys under "params" in the graph's JSON and also the parameter names the
    // error messages quote.
    r("hit", hit);
    r("run", run);
  }
};

SF_BT_TASK(MixerTask, "Test.MixerTask");

class GraphClipLintTest : public ::testing::Test {
 protected:
  // Lays down the data common to all the tests. The clips are split over two tables so that "Kick"
  // can be found only through the second one.
  GraphClipLintTest() {
    dir_.WriteEmptyGame();
    dir_.Write("assets/clips.json", R"([
      {"type": "Eng.ClipTable", "name": "Moves", "fields": {"clips": [
        {"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 0.7, "loop": true},
        {"name": "Punch", "length": 0.5}]}},
      {"type": "Eng.ClipTable", "name": "More", "fields": {"clips": [
        {"name": "Kick", "length": 0.6}]}}])");
  }

  // A brawler whose graph walks with a clip set and plays a clip and a mixer; withPlayer false
  // leaves his animation player out.
  void Write(const std::string& clipSet, const std::string& hit, const std::string& run,
             bool withPlayer = true) {
    // The clip set goes in as raw JSON, so its names must bring their own quotes; hit and run are
    // put between quotes here and must come bare. The mixer's first child is fixed to a known
    // clip, so only run can make the mixer fail. Each call writes the same two paths, so a case
    // replaces the graph and template of the one before.
    dir_.Write("graphs/brawl.json", R"({"name": "Brawl", "agent": "Test.Walker",
      "root": {"type": "Sequence", "children": [
        {"name": "walk", "type": "Test.WalkerTask", "params": {"clips": [)" +
                                        clipSet + R"(]}},
        {"name": "fight", "type": "Test.MixerTask", "params": {
          "hit": {"clip": ")" + hit + R"("},
          "run": {"children": [{"clip": "Idle", "threshold": 0},
                               {"clip": ")" +
                                        run + R"(", "threshold": 3}]}}}]}})");
    // The player reaches "Moves" through its main table and "More" through the extra list. The
    // comma is part of this text, so leaving the player out still gives valid JSON.
    const std::string player = withPlayer ? R"({"type": "Eng.AnimationPlayer", "fields": {
          "clips": {"asset": "Moves"}, "clipTables": [{"asset": "More"}]}},)"
                                          : "";
    dir_.Write("templates/Brawler.json", R"({"components": [)" + player + R"(
      {"type": "Test.Walker"}, {"type": "Eng.BehaviourTreeOwner", "fields": {"graph": "Brawl"}}]})");
  }

  // Builds the location an error starts with, down to the parameter; Where("walk", "clips") ends
  // in node "root/walk": parameter "clips". The node's own name, not its type, forms the path.
  std::string Where(const char* node, const char* param) const {
    return "template \"Brawler\": " + dir_.Display("graphs/brawl.json") +
           ": graph \"Brawl\", node \"root/" + node + "\": parameter \"" + param + "\"";
  }

  eng::test::TempDataDir dir_;
};

TEST_F(GraphClipLintTest, EveryClipTheGraphNamesMustBeTheOwnersToPlay) {
  struct Case {
    const char* name;
    std::string clipSet, hit, run;
    std::vector<std::string> errors;
  };
  const std::string tail = ", which no clip table of the AnimationPlayer of 'Brawler' holds";
  // The expected errors stand in graph order, the walk node before the fight node. The last case
  // shows that one bad clip does not stop the check and that names are compared with their case.
  const Case cases[] = {
      {"all known, one from the second table", R"("Idle", "Kick")", "Punch", "Run", {}},
      {"a clip set's misspelt clip",
       R"("Idle", "Kik")",
       "Punch",
       "Run",
       {Where("walk", "clips") + " names clip \"Kik\"" + tail}},
      {"a single clip missing",
       R"("Idle")",
       "Uppercut",
       "Run",
       {Where("fight", "hit") + " names clip \"Uppercut\"" + tail}},
      {"a mixer child missing and a name only differing in case",
       R"("idle")",
       "Punch",
       "Sprint",
       {Where("walk", "clips") + " names clip \"idle\"" + tail,
        Where("fight", "run") + " names clip \"Sprint\"" + tail}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.clipSet, c.hit, c.run);
    // Comparing the whole list also catches surplus errors, so the case with none proves that the
    // rest of the test data passes the check.
    EXPECT_EQ(LintData(dir_.path()).errors, c.errors);
  }
}

TEST_F(GraphClipLintTest, AGraphThatPlaysClipsNeedsAnAnimationPlayer) {
  Write(R"("Idle")", "Punch", "Run", false);
  const std::vector<std::string> errors = LintData(dir_.path()).errors;
  // The graph names several clips, yet a missing player is reported once, with the first clip as
  // the example. The assertion stops the test before an empty list is indexed.
  ASSERT_EQ(errors.size(), 1u);
  // The message gives the template once at its front, so that prefix is cut from the location
  // before it is put in the brackets.
  EXPECT_EQ(errors[0],
            "template \"Brawler\": graph \"Brawl\" of 'Brawler' plays clips (first "
            "\"Idle\", " +
                Where("walk", "clips").substr(std::string("template \"Brawler\": ").size()) +
                ") and the object has no AnimationPlayer");
}

}  // namespace
}  // namespace eng::bt::test
