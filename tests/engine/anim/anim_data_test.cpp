// The animation types as data: registration, clip tables from data/assets, transitions in
// templates, and the error lines bad data gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/avatar_mask.h"
#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/data/data_error.h"
#include "engine/data/enum_registry.h"
#include "engine/data/templates.h"
#include "tests/engine/anim/anim_fixture.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {

// A game-side holder of transitions, as the player's states are.
class MoveSet : public Component {
  SF_TYPE(MoveSet)

  template <class V>
  void Fields(V& v) {
    // These strings are the keys that the templates below use under "fields", so renaming one here
    // means changing the JSON too.
    v("player", player);
    v("idle", idle);
    v("run", run);
    v("climb", climb);
  }

  // Filled from {"component": "hero"}, where "hero" is the id of an object in the template, not
  // its name.
  Ref<AnimationPlayer> player;
  ClipTransition idle;
  LinearMixerTransition run;
  MixerTransition2D climb;
};

}  // namespace eng::test

// The quoted name is what a template gives as "type"; it stands outside the namespace, hence the
// full names.
SF_REGISTER(eng::test::MoveSet, "Test.Anim.MoveSet", SF_BASES(eng::Component));

namespace eng::test {
namespace {

using ::testing::HasSubstr;

// Run's events are authored out of time order (0.6, 0.1, 0.1, 0.9, 1) with two sharing a time,
// which tests both the sorting and its handling of ties. Their arguments cover a fraction, a
// string, a boolean, a whole number and none at all.
constexpr const char* kHeroClips = R"({"type": "Eng.ClipTable", "name": "HeroClips", "fields": {
  "clips": [
    {"name": "Idle", "length": 2, "loop": true},
    {"name": "Walk", "length": 1, "loop": true, "rootMotion": [0, 0, 2]},
    {"name": "Run", "length": 1, "loop": true, "rootMotion": [0, 0, 6],
     "events": [{"normalizedTime": 0.6, "name": "Step", "argument": 1.5},
                {"normalizedTime": 0.1, "name": "Step", "argument": "left"},
                {"normalizedTime": 0.1, "name": "Flag", "argument": true},
                {"normalizedTime": 0.9, "name": "Kind", "argument": 3},
                {"normalizedTime": 1, "name": "Plain"}]}
  ]}})";

// The player sits on the root and its animator on the child "Model", joined by the id "model".
// "Chest" is a bare child whose name alone makes it findable as a bone.
constexpr const char* kHero = R"({
  "name": "Hero", "id": "hero",
  "components": [
    {"type": "Eng.AnimationPlayer",
     "fields": {"clips": {"asset": "HeroClips"}, "animator": {"component": "model"}}},
    {"type": "Test.Anim.MoveSet", "fields": {
      "player": {"component": "hero"},
      "idle": {"clip": "Idle", "fadeDuration": 0.1, "speed": 0.5},
      "run": {"children": [{"clip": "Walk", "threshold": 0}, {"clip": "Run", "threshold": 6}],
              "defaultParameter": 6, "fadeDuration": 0},
      "climb": {"children": [{"clip": "Idle", "position": [0, 0]},
                             {"clip": "Walk", "position": [1, 0]}]}}}
  ],
  "children": [
    {"name": "Model", "id": "model",
     "components": [{"type": "Eng.Animator", "fields": {"applyRootMotion": true}}],
     "children": [{"name": "Chest"}]}
  ]
})";

class AnimDataTest : public WorldFixture {
 protected:
  // Only writes the files; the test calls Index itself, after adding any files of its own.
  void SetUp() override {
    dir.Write("assets/clips/hero.json", kHeroClips);
    dir.Write("templates/Hero.json", kHero);
  }
  // Assets and templates are looked up separately, so both must be pointed at the directory: the
  // Hero template names the HeroClips asset.
  void Index() {
    Assets::SetDataDir(world(), dir.path());
    Templates::SetDataDir(world(), dir.path());
  }

  TempDataDir dir;
};

TEST_F(AnimDataTest, TypesAndEnumsAreRegistered) {
  for (const char* name :
       {"Eng.AnimationPlayer", "Eng.Animator", "Eng.ClipTable", "Eng.AvatarMask"}) {
    EXPECT_NE(TypeRegistry::Find(name), nullptr) << name;
  }
  // Finding a type by name does not prove its bases were registered, so the chain is checked too.
  EXPECT_TRUE(TypeRegistry::Find("Eng.ClipTable")->IsA("Eng.Asset"));
  EXPECT_TRUE(TypeRegistry::Find("Eng.Animator")->IsA("Eng.Component"));
  EXPECT_NE(EnumRegistry::Find("Eng.HumanBone"), nullptr);
  EXPECT_NE(EnumRegistry::Find("Eng.AvatarPart"), nullptr);
}

TEST_F(AnimDataTest, ClipTableLoadsWithEventsSortedAndArgumentsTyped) {
  Index();
  const ClipTable* table = Assets::Load<ClipTable>(world(), "HeroClips");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->clipCount(), 3);
  const int run = table->Find("Run");
  ASSERT_GE(run, 0);
  // An unknown name gives -1 rather than an error, so callers must test the index before passing
  // it to clip().
  EXPECT_EQ(table->Find("Swim"), -1);
  const AnimClip& clip = table->clip(run);
  EXPECT_TRUE(clip.loop);
  EXPECT_FLOAT_EQ(clip.rootMotion.z, 6);
  ASSERT_EQ(clip.events.size(), 5u);
  // In time order; the two at 0.1 keep their authored order.
  EXPECT_EQ(clip.events[0].argument, OpArg(std::string("left")));
  EXPECT_EQ(clip.events[1].argument, OpArg(true));
  // A JSON number with a fraction arrives as a float, the whole number 3 below as an int, and an
  // event without an argument as an empty OpArg.
  EXPECT_EQ(clip.events[2].argument, OpArg(1.5f));
  EXPECT_EQ(clip.events[3].argument, OpArg(3));
  EXPECT_EQ(clip.events[4].argument, OpArg());
  // Three clips take the indexes 0 to 2, so 3 is the first one out of range.
  EXPECT_THROW(table->clip(3), std::out_of_range);
}

TEST_F(AnimDataTest, TemplateWiresPlayerAnimatorAndTransitions) {
  Index();
  GameObject* hero = Templates::Instantiate(world(), "Hero", Vec3::zero, Quat::identity);
  ASSERT_NE(hero, nullptr);
  MoveSet* moves = hero->GetComponent<MoveSet>();
  AnimationPlayer* player = moves->player.Get();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->animator(), nullptr);
  EXPECT_EQ(player->animator()->gameObject().name(), "Model");
  // With a single table the player hands out the loaded asset itself, the same pointer that
  // another Load returns.
  EXPECT_EQ(player->clips(), Assets::Load<ClipTable>(world(), "HeroClips"));
  EXPECT_FLOAT_EQ(moves->idle.speed, 0.5f);
  EXPECT_FALSE(moves->idle.HasStartTime());  // not in the data: go on from where it is
  EXPECT_NE(player->animator()->GetBoneTransform(HumanBone::Chest), nullptr);

  LinearMixerState run = player->Play(moves->run);
  ASSERT_TRUE(run);
  // Nothing has set the parameter yet, so this is the defaultParameter from the template.
  EXPECT_FLOAT_EQ(run.parameter(), 6);
  SetFrameDelta(0.125f);
  // 8 frames of 1/8 s make 1 s. The parameter 6 lies exactly on Run's threshold and the fade is 0,
  // so Run alone moves the model: one cycle of its root motion, 6 units along z.
  Step(8);
  EXPECT_NEAR(player->animator()->transform().position().z, 6.0f, 1e-3f);
}

// A character placed from data stands in its clip from the start, and a play from code after that
// takes over as any play does.
TEST_F(AnimDataTest, PlayOnEnableStartsTheClipWhenTheObjectComesAlive) {
  dir.Write("templates/Idler.json", R"({"name": "Idler", "components": [
    {"type": "Eng.AnimationPlayer", "fields": {"clips": {"asset": "HeroClips"},
      "playOnEnable": {"clip": "Idle", "fadeDuration": 0}}}]})");
  Index();
  GameObject* idler = Templates::Instantiate(world(), "Idler", Vec3::zero, Quat::identity);
  ASSERT_NE(idler, nullptr);
  AnimationPlayer& player = *idler->GetComponent<AnimationPlayer>();
  // No frame has been stepped yet, so the clip was started by Instantiate itself.
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.Layer(0).CurrentState().clipName(), "Idle");
  player.Play(ClipTransition("Walk"));
  // The new state counts as current as soon as Play returns, without waiting for a frame.
  EXPECT_EQ(player.Layer(0).CurrentState().clipName(), "Walk");
}

// A character whose clips are spread over tables: each name comes from the first table holding
// it, events and loop flags included; a name in none of them is an error naming every table.
TEST_F(AnimDataTest, ClipTablesAreLookedUpInOrderAfterTheMainTable) {
  // Run and Jump each appear in two tables with different lengths (1 and 9, 0.5 and 7), so the
  // lengths checked below tell which table a clip came from.
  dir.Write("assets/clips/air.json", R"({"type": "Eng.ClipTable", "name": "AirClips", "fields": {
    "clips": [{"name": "Jump", "length": 0.5, "events": [{"normalizedTime": 0.5, "name": "Up"}]},
              {"name": "Run", "length": 9, "loop": false}]}})");
  dir.Write("assets/clips/swim.json", R"({"type": "Eng.ClipTable", "name": "SwimClips",
    "fields": {"clips": [{"name": "Swim", "length": 2, "loop": true},
                         {"name": "Jump", "length": 7}]}})");
  dir.Write("templates/Jumper.json", R"({"name": "Jumper", "components": [
    {"type": "Eng.AnimationPlayer", "fields": {"clips": {"asset": "HeroClips"},
      "clipTables": [{"asset": "AirClips"}, {"asset": "SwimClips"}]}}]})");
  Index();
  GameObject* jumper = Templates::Instantiate(world(), "Jumper", Vec3::zero, Quat::identity);
  ASSERT_NE(jumper, nullptr);
  AnimationPlayer& player = *jumper->GetComponent<AnimationPlayer>();
  // With clipTables given, this is a combined table and no longer HeroClips itself.
  const ClipTable* table = player.clips();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->clipCount(), 5);  // Idle Walk Run, Jump, Swim: the later Run and Jump lose
  EXPECT_FLOAT_EQ(table->clip(table->Find("Run")).length, 1);
  EXPECT_FLOAT_EQ(table->clip(table->Find("Jump")).length, 0.5f);
  EXPECT_TRUE(table->clip(table->Find("Swim")).loop);
  // The tables themselves are untouched.
  EXPECT_EQ(Assets::Load<ClipTable>(world(), "HeroClips")->clipCount(), 3);

  int ups = 0;
  AnimState jump = player.Play(ClipTransition("Jump"));
  ASSERT_TRUE(jump);
  jump.SetEventHandler("Up", [&](const ClipEvent&) { ++ups; });
  SetFrameDelta(0.1f);
  // "Up" lies at half of a 0.5 s clip, so at 0.25 s. Four frames of 0.1 s reach 0.4 s: past the
  // event, so it fires once, but short of the clip's end, so Jump is still current.
  Step(4);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(player.Layer(0).CurrentState().clipName(), "Jump");

  // Captured only from here, so that the count of one line concerns the failed play alone.
  LogCapture log;
  // A name in no table gives an empty state and one log line, not an exception.
  EXPECT_FALSE(player.Play(ClipTransition("Fly")));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_THAT(log.Lines()[0].text, HasSubstr("HeroClips+AirClips+SwimClips"));
  EXPECT_THAT(log.Lines()[0].text, HasSubstr("no clip \"Fly\""));

  // Setting one table from code drops the list.
  player.SetClips(Assets::Load<ClipTable>(world(), "AirClips"));
  // AirClips alone holds Jump and Run; a count of 5 would mean the combined table was still in
  // use.
  EXPECT_EQ(player.clips()->clipCount(), 2);
  EXPECT_EQ(player.clipsLabel(), "AirClips");
}

// Shared by both suites of bad data: the clip table cases put a clips array in the second field,
// the transition cases a whole "fields" object for a MoveSet.
struct BadData {
  const char* what;
  const char* clips;     // the "clips" array of a table
  const char* fragment;  // expected in the error line
};

class BadClipTableTest : public AnimDataTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(BadClipTableTest, FailsNamingFileAssetAndField) {
  // The case's text is pasted in unquoted as JSON, so it has to be a complete array.
  dir.Write("assets/clips/bad.json", std::string(R"({"type": "Eng.ClipTable", "name": "Bad",
      "fields": {"clips": )") + GetParam().clips +
                                         "}}");
  Index();
  try {
    Assets::Load<ClipTable>(world(), "Bad");
    // Reached only if the load did not throw; an exception other than DataError is not caught here
    // and fails the test as well.
    FAIL() << GetParam().what << ": loaded";
  } catch (const DataError& e) {
    // The quote after clips is left open on purpose, because the path goes on with an index such
    // as [0].length, which the case's own fragment checks.
    EXPECT_THAT(e.what(), HasSubstr("clips/bad.json: asset \"Bad\" field \"clips"));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().fragment)) << GetParam().what;
  }
}

// Each case breaks one rule and is otherwise loadable: the "twice" clips give no length, yet get
// as far as the repeat check. The cases are named by index because GoogleTest allows no spaces in
// test names, which the descriptions have.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadClipTableTest,
    ::testing::Values(
        BadData{"zero length", R"([{"name": "A", "length": 0}])",
                "clips[0].length\": a clip's length must be above 0"},
        BadData{"no name", R"([{"length": 1}])", "clips[0].name\": a clip needs a name"},
        BadData{"twice", R"([{"name": "A"}, {"name": "A"}])",
                "clips[1]\": clip \"A\" is already listed at [0]"},
        BadData{"unknown clip field", R"([{"name": "A", "loops": true}])",
                "clips[0].loops\": no such field"},
        BadData{"event past the end",
                R"([{"name": "A", "events": [{"normalizedTime": 1.5, "name": "E"}]}])",
                "clips[0].events[0].normalizedTime\": number out of range"},
        BadData{"event before the start",
                R"([{"name": "A", "events": [{"normalizedTime": -0.5, "name": "E"}]}])",
                "must lie between 0 and 1"},
        BadData{"event without a name", R"([{"name": "A", "events": [{"normalizedTime": 0.5}]}])",
                "clips[0].events[0].name\": an event needs a name"},
        BadData{"event in seconds", R"([{"name": "A", "events": [{"time": 0.5, "name": "E"}]}])",
                "clips[0].events[0].time\": no such field"},
        BadData{"argument of no operation's kind",
                R"([{"name": "A", "events": [{"name": "E", "argument": [1, 2]}]}])",
                "clips[0].events[0].argument\": expected null, a number, true, false or a string"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A long table: the repeat at the end is found and named against its first listing, and a table
// of distinct names loads whole.
TEST_F(AnimDataTest, RepeatsInALongClipTableAreFoundAgainstTheFirstListing) {
  // Comparing every pair of this many names would take about 5 billion comparisons, so a search of
  // that kind would show in the running time.
  constexpr int kClips = 100000;
  // The array is left without its closing bracket so that both files can be built from it, one
  // closing it at once and the other adding a clip first.
  std::string clips = "[";
  for (int i = 0; i < kClips; ++i) {
    clips += std::string(i ? ", " : "") + R"({"name": "Clip_)" + std::to_string(i) + R"("})";
  }
  dir.Write("assets/clips/long.json",
            R"({"type": "Eng.ClipTable", "name": "Long", "fields": {"clips": )" + clips + "]}}");
  // The numbered clips fill the indexes 0 to 99999, so the extra one is at 100000 and repeats the
  // name at 17.
  dir.Write("assets/clips/repeat.json",
            R"({"type": "Eng.ClipTable", "name": "Repeat", "fields": {"clips": )" + clips +
                R"(, {"name": "Clip_17"}]}})");
  Index();
  // The faulty table lies in the same directory, yet neither Index nor this load fails: a table's
  // errors appear when that table is loaded.
  EXPECT_EQ(Assets::Load<ClipTable>(world(), "Long")->clipCount(), kClips);
  try {
    Assets::Load<ClipTable>(world(), "Repeat");
    FAIL() << "loaded";
  } catch (const DataError& e) {
    EXPECT_THAT(e.what(), HasSubstr(R"(clips[100000]": clip "Clip_17" is already listed at [17])"));
  }
}

class BadTransitionTest : public AnimDataTest, public ::testing::WithParamInterface<BadData> {};

// The faults must come out while the template is built, before anything is played.
TEST_P(BadTransitionTest, FailsNamingTheField) {
  // The object has a MoveSet but no player or clip table, so these checks can rest only on the
  // transition's own data; the clips "A" and "B" in a case below exist nowhere.
  dir.Write("templates/Broken.json",
            std::string(R"({"name": "Broken", "components": [{"type": "Test.Anim.MoveSet",
                "fields": )") +
                GetParam().clips + "}]}");
  Index();
  try {
    Templates::Instantiate(world(), "Broken", Vec3::zero, Quat::identity);
    FAIL() << GetParam().what << ": built";
  } catch (const DataError& e) {
    EXPECT_THAT(e.what(), HasSubstr(GetParam().fragment)) << GetParam().what;
  }
}

// The fragments name the field and, where one child is at fault, its index. Of two children in
// conflict the later is blamed: thresholds 6 then 0 are reported at child [1], as is the second
// child on a shared point.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTransitionTest,
    ::testing::Values(BadData{"negative fade",
                              R"({"idle": {"clip": "Idle", "fadeDuration": -0.2}})",
                              "field \"idle\": fadeDuration must be 0 or more seconds"},
                      BadData{"thresholds out of order",
                              R"({"run": {"children": [{"clip": "Run", "threshold": 6},
                                         {"clip": "Walk", "threshold": 0}]}})",
                              "field \"run\": child [1]: thresholds must rise"},
                      BadData{"mixer without children", R"({"run": {"children": []}})",
                              "field \"run\": a mixer needs at least one child"},
                      BadData{"two children on one point",
                              R"({"climb": {"children": [{"clip": "A", "position": [1, 0]},
                                           {"clip": "B", "position": [1, 0]}]}})",
                              "field \"climb\": child [1] sits on the point of child [0]"},
                      BadData{"child without a clip",
                              R"({"climb": {"children": [{"position": [1, 0]}]}})",
                              "field \"climb\": child [0] names no clip"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace eng::test
