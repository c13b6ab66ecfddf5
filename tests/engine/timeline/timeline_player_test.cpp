/*
 * Plays timelines by hand with Play and Advance and checks what they do to a director object and
 * its two children. Director builds the tree, parses the timeline from JSON and gives it to the
 * player, while the Prop components write what happens to them into one shared Journal that the
 * tests compare line by line. The Journal outlives a single test, so SetUp clears it, and Director
 * clears it again to drop the lines made by building the tree. The last tests cover the errors for
 * bad timeline data and the loading of a folder.
 */
#include "engine/timeline/timeline_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/data/data_error.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

// One list for all props, so the tests can check the order of events across different objects as
// well as the events themselves.
Lines& Journal() {
  static Lines lines;
  return lines;
}

// A cutscene prop: says when it is switched on and off, and answers markers.
class Prop : public Component {
 public:
  void OnEnable() override { Journal().push_back(gameObject().name() + " on"); }
  void OnDisable() override { Journal().push_back(gameObject().name() + " off"); }
  void Ping(int n) { Journal().push_back(gameObject().name() + " ping " + std::to_string(n)); }
  // Lets a marker stop the player from inside the player's own Advance. Without a player set it
  // only writes its line.
  void Halt() {
    Journal().push_back("halt");
    if (player) player->Stop();
  }
  // Not owned, and null unless a test sets it.
  TimelinePlayer* player = nullptr;
};

// These names are the ones that the "operation" field of a marker refers to.
SF_OPERATIONS(Prop, Component, op("Ping", &Prop::Ping), op("Halt", &Prop::Halt))

class TimelinePlayerTest : public test::WorldFixture {
 protected:
  void SetUp() override { Journal().clear(); }

  // A director with two props below it; B starts switched off.
  TimelinePlayer& Director(const std::string& timelineJson, bool playOnAwake = false) {
    GameObject& director = CreateObject("Director");
    director.AddComponent<Prop>();
    GameObject& a = CreateObject("A", &director);
    a.AddComponent<Prop>();
    GameObject& b = CreateObject("B", &director);
    b.AddComponent<Prop>();
    // Comes after the Prop is added, so this writes to the Journal too. The clear at the end of
    // Director removes it.
    b.SetActive(false);
    // The fixture keeps the timeline, and the unique_ptr keeps its address the same when the
    // vector grows, so the reference passed to SetTimeline stays good for the whole test.
    timelines_.push_back(ParseTimeline(json::parse(timelineJson), "data/timelines/t.json"));
    TimelinePlayer& player = director.AddComponent<TimelinePlayer>();
    player.playOnAwake = playOnAwake;
    // The children must exist by now, because SetTimeline looks up the names in the tracks and
    // throws when one is not found.
    player.SetTimeline(*timelines_.back());
    Journal().clear();
    return player;
  }

 private:
  std::vector<std::unique_ptr<Timeline>> timelines_;
};

TEST_F(TimelinePlayerTest, ActivationTracksSwitchObjectsOverTheirIntervalsAndRevertAtTheEnd) {
  // B's second interval runs to 3, past the duration of 2. That is allowed for an interval,
  // whereas a marker after the duration is an error.
  TimelinePlayer& player = Director(R"({"name": "T", "duration": 2,
      "activation": [ {"object": "B", "intervals": [[0.5, 1], [1.5, 3]]},
                      {"object": "A", "intervals": [[0, 0.5]]} ]})");
  int stops = 0;
  player.stopped.Add([&](TimelinePlayer& p) {
    EXPECT_EQ(&p, &player);
    ++stops;
  });
  player.Play();
  EXPECT_EQ(Journal(), (Lines{}));  // A stays on, B stays off at 0
  player.Advance(0.5f);             // A's interval ends where B's begins
  // An interval includes its start and not its end, so at 0.5 A is already off and B already on.
  // The lines follow the order of the tracks in the timeline, B before A.
  EXPECT_EQ(Journal(), (Lines{"B on", "A off"}));
  EXPECT_FALSE(player.transform().Find("A")->gameObject().activeSelf());
  EXPECT_TRUE(player.transform().Find("B")->gameObject().activeSelf());
  player.Advance(0.6f);  // 1.1: B off
  EXPECT_FALSE(player.transform().Find("B")->gameObject().activeSelf());
  player.Advance(0.5f);  // 1.6: B on again
  EXPECT_TRUE(player.transform().Find("B")->gameObject().activeSelf());
  EXPECT_EQ(stops, 0);
  // 1.6 + 1.0 goes past the duration of 2. Stopping puts back the states found at Play, A on and B
  // off, and returns the time to 0.
  player.Advance(1.0f);  // past the end: stopped, the objects back as they were
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(player.playing());
  EXPECT_FLOAT_EQ(player.time(), 0);
  EXPECT_TRUE(player.transform().Find("A")->gameObject().activeSelf());
  EXPECT_FALSE(player.transform().Find("B")->gameObject().activeSelf());
  player.Stop();  // not playing: no second report
  EXPECT_EQ(stops, 1);
}

TEST_F(TimelinePlayerTest, MarkersCallTheirOperationOnceInTimeOrder) {
  // The markers are listed out of order on purpose: 1, 0, 0.5. The one without an "object" calls
  // the director itself.
  TimelinePlayer& player = Director(R"({"name": "T", "duration": 1,
      "markers": [ {"time": 1, "object": "A", "operation": "Ping", "argument": 3},
                   {"time": 0, "operation": "Ping", "argument": 1},
                   {"time": 0.5, "object": "A", "operation": "Ping", "argument": 2} ]})");
  player.Play();
  // The marker at time 0 is called by Play, before any Advance.
  EXPECT_EQ(Journal(), (Lines{"Director ping 1"}));
  player.Advance(0.25f);
  player.Advance(0.25f);  // exactly on the marker
  // The marker at 0.5 was the end of the last advance and is the start of this one. It must not be
  // called a second time.
  player.Advance(0.25f);
  EXPECT_EQ(Journal(), (Lines{"Director ping 1", "A ping 2"}));
  player.Advance(5);  // the last marker, at the very end, comes before the stop
  EXPECT_EQ(Journal(), (Lines{"Director ping 1", "A ping 2", "A ping 3"}));
  EXPECT_FALSE(player.playing());
}

TEST_F(TimelinePlayerTest, PauseHoldsTheHeadAndAJumpSkipsTheMarkersOnTheWay) {
  TimelinePlayer& player = Director(R"({"name": "T", "duration": 4,
      "markers": [ {"time": 1, "operation": "Ping", "argument": 1},
                   {"time": 3, "operation": "Ping", "argument": 3} ]})");
  player.Play();
  player.Pause();
  player.Advance(2);
  EXPECT_FLOAT_EQ(player.time(), 0);
  player.Resume();
  // Jumps over the marker at 1 without calling it. The advances then go to 2.5, where nothing is
  // due, and to 3.5, which passes the marker at 3.
  player.SetTime(2);
  player.Advance(0.5f);
  EXPECT_TRUE(Journal().empty());
  player.Advance(1);
  EXPECT_EQ(Journal(), (Lines{"Director ping 3"}));
  EXPECT_FLOAT_EQ(player.duration(), 4);
}

TEST_F(TimelinePlayerTest, AMarkerThatStopsThePlayEndsItThereWithOneReport) {
  // Both markers lie at time 1 and run in the order listed. Halt stops the player, so the Ping
  // after it must not run even though the same Advance has reached it.
  TimelinePlayer& player = Director(R"({"name": "T", "duration": 2,
      "markers": [ {"time": 1, "operation": "Halt"}, {"time": 1, "operation": "Ping"} ]})");
  player.GetComponent<Prop>()->player = &player;
  int stops = 0;
  const EventToken token = player.stopped.Add([&](TimelinePlayer&) { ++stops; });
  player.Play();
  player.Advance(1.5f);
  EXPECT_EQ(Journal(), (Lines{"halt"}));
  EXPECT_EQ(stops, 1);
  // The second play is halted like the first, but with the listener removed the count stays at 1.
  EXPECT_TRUE(player.stopped.Remove(token));
  player.Play();
  player.Advance(3);
  EXPECT_EQ(stops, 1);
}

TEST_F(TimelinePlayerTest, PlayOnAwakePlaysWhenTheObjectIsSwitchedOnAndStopsWhenOff) {
  TimelinePlayer& player = Director(R"({"name": "T", "duration": 5})", true);
  int stops = 0;
  player.stopped.Add([&](TimelinePlayer&) { ++stops; });
  // The director was already on when playOnAwake was set, so it is switched off and on again to be
  // enabled with the flag and the timeline in place.
  player.gameObject().SetActive(false);
  player.gameObject().SetActive(true);
  EXPECT_TRUE(player.playing());
  // No call to Advance here: the frames of the world move the player on.
  Step(6);
  EXPECT_GT(player.time(), 0);
  player.gameObject().SetActive(false);
  // A count of 1 also shows that the first switching off, before anything played, was not
  // reported.
  EXPECT_EQ(stops, 1);
}

TEST_F(TimelinePlayerTest, ATrackNamingNoChildIsABadObject) {
  GameObject& director = CreateObject("Director");
  auto t = ParseTimeline(json::parse(R"({"name": "T", "duration": 1,
      "activation": [{"object": "Ghost", "intervals": [[0, 1]]}]})"),
                         "data/timelines/t.json");
  TimelinePlayer& player = director.AddComponent<TimelinePlayer>();
  try {
    // Names are looked up here and not at Play, so a bad timeline fails before it can run. The
    // message carries the path that was given to ParseTimeline.
    player.SetTimeline(*t);
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_STREQ(e.what(),
                 "data/timelines/t.json: timeline \"T\": object \"Director\" has no child "
                 "\"Ghost\"");
  }
}

TEST(TimelineDataTest, ABadTimelineIsOneLineNamingFileTimelineAndPlace) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each row is a timeline with one mistake, next to a part of the message it must give. Tracks
  // and markers are numbered from 0 in the messages.
  const Case cases[] = {
      {R"({"duration": 1})", "data/timelines/t.json: the timeline has no \"name\""},
      {R"({"name": "T"})", "timeline \"T\": no \"duration\""},
      {R"({"name": "T", "duration": -1})", "\"duration\" is a time in seconds, 0 or more"},
      {R"({"name": "T", "duration": 1, "loop": true})", "timeline \"T\": no field \"loop\""},
      {R"({"name": "T", "duration": 1, "activation": [{"object": "A", "intervals": [[1, 0.5]]}]})",
       "timeline \"T\", activation track 0: an interval ends after it starts"},
      {R"({"name": "T", "duration": 1, "activation": [{"object": "A", "intervals": []}]})",
       "activation track 0: \"intervals\" must list [start, end] pairs"},
      {R"({"name": "T", "duration": 1, "markers": [{"time": 2, "operation": "Go"}]})",
       "timeline \"T\", marker 0: the marker lies after the duration"},
      {R"({"name": "T", "duration": 1, "markers": [{"time": 0}]})",
       "marker 0: \"operation\" must be a text"},
      {R"({"name": "T", "duration": 1, "markers": [{"time": 0, "operation": "Go",
           "argument": [1]}]})",
       "marker 0: the argument is null, a number, true, false or a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // If a bad timeline parses after all, this text stays and the search below fails with a
    // readable message.
    std::string error = "(no error)";
    try {
      ParseTimeline(json::parse(c.json), "data/timelines/t.json");
    } catch (const DataError& e) {
      error = e.what();
    }
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(TimelineDataTest, TheFolderLoadsEveryTimelineAndListsTheBadOnes) {
  World world;  // the timelines go into its data set
  test::TempDataDir dir;
  dir.Write("timelines/a.json", R"({"name": "A", "duration": 1})");
  dir.Write("timelines/b.json", R"({"name": "A", "duration": 2})");
  std::vector<std::string> errors;
  // Both files use the name "A". The result is 2 although b.json is refused, so the count includes
  // the refused file.
  EXPECT_EQ(Timelines::SetDataDir(world, dir.path(), &errors), 2u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], dir.Display("timelines/b.json") + ": timeline \"A\" is also in " +
                           dir.Display("timelines/a.json"));
  ASSERT_NE(Timelines::Find(world, "A"), nullptr);
  // The duration of 1 comes from a.json: the first timeline with a name is kept, and the later one
  // does not replace it.
  EXPECT_FLOAT_EQ(Timelines::Find(world, "A")->duration, 1);
}

}  // namespace
}  // namespace eng
