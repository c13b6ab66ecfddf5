// Playing clips: end callbacks, named events and what a replacing play drops.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animation_system.h"
#include "engine/core/time.h"
#include "tests/engine/anim/anim_fixture.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;

using PlaybackTest = AnimFixture;

// Plays in its first Update and reads the state back in LateUpdate.
class FramePhaseProbe : public Component {
 public:
  explicit FramePhaseProbe(AnimationPlayer& player) : player_(player) {}
  void Update() override {
    // The handle is empty until the first Update, so the clip is played once and later frames only
    // read it.
    if (!state) state = player_->Play(Cut("Run"));
    seenInUpdate = state.normalizedTime();
  }
  void LateUpdate() override { seenInLateUpdate = state.normalizedTime(); }

  AnimState state;
  // No playback time in this test is negative, so -1 shows that a hook has not run yet.
  float seenInUpdate = -1;
  float seenInLateUpdate = -1;

 private:
  Ref<AnimationPlayer> player_;
};

// The order within a frame is Update, then the players, then LateUpdate. A clip played in Update
// reads 0 there and 0.125 in LateUpdate of the same frame; if players advanced before Update, the
// first LateUpdate would still read 0.
TEST_F(PlaybackTest, PlayersAdvanceAfterUpdateAndBeforeLateUpdate) {
  FramePhaseProbe& probe = hero().AddComponent<FramePhaseProbe>(player());
  Step(1);
  EXPECT_FLOAT_EQ(probe.seenInUpdate, 0.0f);
  EXPECT_FLOAT_EQ(probe.seenInLateUpdate, 0.125f);  // the play's first frame counts
  Step(1);
  EXPECT_FLOAT_EQ(probe.seenInUpdate, 0.125f);
  EXPECT_FLOAT_EQ(probe.seenInLateUpdate, 0.25f);
}

TEST_F(PlaybackTest, EndCallbackFiresOnceAtTheEnd) {
  AnimState attack = player().Play(Cut("Attack"));
  ASSERT_TRUE(attack);
  int ends = 0;
  attack.SetEndCallback([&] { ++ends; });
  // The attack lasts one second, eight steps of 0.125, so seven stop just short of the end.
  Step(7);
  EXPECT_EQ(ends, 0);
  EXPECT_FLOAT_EQ(attack.normalizedTime(), 0.875f);
  Step(1);
  EXPECT_EQ(ends, 1);
  Step(10);  // the clip holds its last pose; the callback does not repeat
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(attack.normalizedTime(), 1.0f);
}

TEST_F(PlaybackTest, LoopingClipEndsOnceAtItsFirstWrap) {
  AnimState run = player().Play(Cut("Run"));
  run.SetEndCallback(Note("end"));
  Step(28);  // three and a half cycles
  // The run's footsteps land in the same journal, so the entries are counted instead of comparing
  // the whole list.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "end"), 1);
  // The normalized time keeps counting whole cycles, 28 * 0.125 = 3.5, while the phase keeps only
  // the fraction.
  EXPECT_FLOAT_EQ(run.normalizedTime(), 3.5f);
  EXPECT_FLOAT_EQ(run.phase(), 0.5f);
}

TEST_F(PlaybackTest, ReplacedPlayFiresNeitherItsEventsNorItsEndCallback) {
  AnimState attack = player().Play(Cut("Attack"));
  attack.SetEndCallback(Note("attack end"));
  attack.SetEventHandler("HitCheck", [&](const ClipEvent&) { journal.push_back("handled"); });
  Step(1);
  ClipTransition idle("Idle");
  idle.fadeDuration = 0.5f;  // the attack keeps playing while it fades out
  player().Play(idle);
  // The handle dies as soon as the new play starts, although its state stays in the layer to fade
  // out. Handle and state have separate lifetimes, and the callbacks go with the handle.
  EXPECT_FALSE(attack.IsValid());
  EXPECT_EQ(player().Layer(0).stateCount(), 2);
  // Two seconds cover both the fade and the time the attack would have needed to reach its events
  // and its end, so silence here means they were dropped and not merely late.
  Step(16);
  EXPECT_THAT(journal, ::testing::IsEmpty());
  EXPECT_EQ(player().Layer(0).stateCount(), 1);  // gone once faded
  attack.SetEndCallback(Note("late"));           // a stale handle does nothing
  Step(1);
  EXPECT_THAT(journal, ::testing::IsEmpty());
}

TEST_F(PlaybackTest, ReplayingTheSameClipDropsTheFirstPlaysCallbacks) {
  AnimState first = player().Play(Cut("Attack"));
  first.SetEndCallback(Note("first end"));
  Step(3);
  // Removes the CanCombo that the first three steps passed, so the list below holds only what the
  // second play fires.
  journal.clear();
  AnimState second = player().Play(Cut("Attack"));  // no start time: goes on from there
  second.SetEndCallback(Note("second end"));
  EXPECT_FALSE(first.IsValid());
  // Three steps of 0.125 were already played, and the new play takes over that position. Only an
  // explicit start time of 0, as in the restart below, rewinds the clip.
  EXPECT_FLOAT_EQ(second.normalizedTime(), 0.375f);
  Step(5);
  EXPECT_THAT(journal, ElementsAre("HitCheck:2", "Mark:late", "second end"));
  ClipTransition restart = Cut("Attack");
  restart.normalizedStartTime = 0;
  EXPECT_FLOAT_EQ(player().Play(restart).normalizedTime(), 0.0f);
}

TEST_F(PlaybackTest, LargeFrameFiresEveryEventPassedInTimeOrderThenTheEnd) {
  AnimState attack = player().Play(Cut("Attack", 3.0f));  // 0.3 s of frame covers the clip
  attack.SetEndCallback(Note("end"));
  SetFrameDelta(0.34f);  // just above the frame-time cap: the step is 0.3333 s
  Step(1);
  // At triple speed the step covers 0.3333 * 3 = 0.9999 of the clip: past all three events but
  // just short of 1. The end callback therefore waits for the second step.
  EXPECT_THAT(journal, ElementsAre("CanCombo", "HitCheck:2", "Mark:late"));
  Step(1);
  EXPECT_THAT(journal, ElementsAre("CanCombo", "HitCheck:2", "Mark:late", "end"));
}

TEST_F(PlaybackTest, LoopCrossingItsEndFiresTheTailThenTheHead) {
  ClipTransition run = Cut("Run");
  run.normalizedStartTime = 0.5f;
  AnimState state = player().Play(run);
  state.SetEndCallback(Note("end"));
  // From 0.5 the step ends at 1.375: it passes FootR, wraps, then meets FootL. The end callback
  // sits between the tail and the head.
  state.SetSpeed(7);  // 0.875 of a cycle per frame
  Step(1);
  EXPECT_THAT(journal, ElementsAre("FootR", "end", "FootL"));
  state.SetSpeed(16);  // two whole cycles in one frame
  journal.clear();
  Step(1);
  // From 1.375 to 3.375 each footstep is passed twice. The end callback is absent because it was
  // used up at the first wrap.
  EXPECT_THAT(journal, ElementsAre("FootR", "FootL", "FootR", "FootL"));
}

TEST_F(PlaybackTest, EventsAtTheStartFireOnTheFirstFrame) {
  ClipTable& table = LoadTable(R"([{"name": "Shoot", "length": 1, "events": [
      {"normalizedTime": 0, "name": "Mark", "argument": "start"},
      {"normalizedTime": 1, "name": "Mark", "argument": "finish"}]}])");
  player().SetClips(&table);
  player().Play(Cut("Shoot"));
  Step(1);
  // A fresh play includes its own starting instant; with an exclusive start, an event at 0 would
  // be lost.
  EXPECT_THAT(journal, ElementsAre("Mark:start"));
  // The clip does not loop, so running far past its end fires the event at 1 once and does not
  // bring the one at 0 back.
  Step(20);
  EXPECT_THAT(journal, ElementsAre("Mark:start", "Mark:finish"));
}

TEST_F(PlaybackTest, HandlerTakesTheEventOtherwiseTheAnimatedObjectsOperationsDo) {
  AnimState attack = player().Play(Cut("Attack"));
  attack.SetEventHandler("HitCheck", [&](const ClipEvent& e) {
    // The argument is a variant, and std::get throws if it holds another type. HitCheck carries an
    // int in this table, while Mark carries a string.
    journal.push_back("handler:" + std::to_string(std::get<int>(e.argument)));
  });
  Step(8);
  // The handler replaces the receiver for its own event name only; the other two events still
  // reach the receiver.
  EXPECT_THAT(journal, ElementsAre("CanCombo", "handler:2", "Mark:late"));
}

TEST_F(PlaybackTest, WithoutAnAnimatorEventsGoToThePlayersOwnObject) {
  std::vector<std::string> own;
  // This second receiver sits on the player's object, apart from the one that writes to the
  // journal, so the two lists show which object was asked.
  hero().AddComponent<EventReceiver>(&own);
  player().SetAnimator(nullptr);
  player().Play(Cut("Attack"));
  Step(8);
  EXPECT_THAT(own, ElementsAre("CanCombo", "HitCheck:2", "Mark:late"));
  EXPECT_THAT(journal, ::testing::IsEmpty());
}

TEST_F(PlaybackTest, EventNobodyTakesIsAWarning) {
  ClipTable& table = LoadTable(R"([{"name": "Wave", "length": 1,
      "events": [{"normalizedTime": 0.5, "name": "Nobody"}]}])");
  player().SetClips(&table);
  player().Play(Cut("Wave"));
  // A full second passes the event at 0.5, for which there is neither a handler nor an operation.
  Step(8);
  EXPECT_TRUE(log().Contains("offers operation 'Nobody'"));
}

TEST_F(PlaybackTest, HandlerMayReplaceOrClearItsOwnBindingWhileItRuns) {
  ClipTable& table = LoadTable(R"([{"name": "Steps", "length": 1, "loop": true, "events": [
      {"normalizedTime": 0.25, "name": "Mark", "argument": "a"},
      {"normalizedTime": 0.75, "name": "Mark", "argument": "b"}]}])");
  player().SetClips(&table);
  AnimState steps = player().Play(Cut("Steps"));
  // Rebinding replaces the closure that is running at that moment, so it has to stay alive until
  // it returns. The inner lambda copies the handle for the same reason: a reference would point
  // into the outer closure.
  steps.SetEventHandler("Mark", [&, steps](const ClipEvent& e) mutable {
    journal.push_back("first:" + std::get<std::string>(e.argument));
    steps.SetEventHandler("Mark", [&, steps](const ClipEvent& e2) mutable {
      journal.push_back("second:" + std::get<std::string>(e2.argument));
      steps.ClearEventHandler("Mark");  // from now on the receiver's operation takes it
    });
  });
  Step(16);  // two cycles
  // The event at 0.25 goes to the first handler, the one at 0.75 to its replacement, which then
  // clears itself. In the second cycle both fall through to the receiver.
  EXPECT_THAT(journal, ElementsAre("first:a", "second:b", "Mark:a", "Mark:b"));
}

TEST_F(PlaybackTest, PlayFromAnEventHandlerStopsTheOldClipsRemainingEvents) {
  AnimState attack = player().Play(Cut("Attack", 3.0f));
  attack.SetEventHandler("CanCombo", [&](const ClipEvent&) {
    journal.push_back("combo");
    player().Play(Cut("Idle")).SetEndCallback(Note("idle end"));
  });
  SetFrameDelta(0.34f);  // one frame passes all three events of the attack
  Step(1);
  // HitCheck and Mark:late lie within the same frame, yet they must not fire once the handler has
  // replaced the state being swept.
  EXPECT_THAT(journal, ElementsAre("combo"));
  EXPECT_EQ(player().Layer(0).CurrentState().clipName(), "Idle");
}

TEST_F(PlaybackTest, EndCallbackMayPlayTheNextClipWhichStartsNextFrame) {
  AnimState attack = player().Play(Cut("Attack"));
  // Declared outside the callback so that the handle can be read after the step that assigns it.
  AnimState next;
  attack.SetEndCallback([&] {
    journal.push_back("end");
    ClipTransition run = Cut("Run");
    run.normalizedStartTime = 0;
    next = player().Play(run);
  });
  Step(8);
  ASSERT_TRUE(next);
  // A clip played from a callback does not use up the rest of the frame, unlike one played in
  // Update, which advances in that same frame. It moves by 0.125 on the next step.
  EXPECT_FLOAT_EQ(next.normalizedTime(), 0.0f);
  Step(1);
  EXPECT_FLOAT_EQ(next.normalizedTime(), 0.125f);
  EXPECT_THAT(journal, ElementsAre("CanCombo", "HitCheck:2", "Mark:late", "end", "FootL"));
}

TEST_F(PlaybackTest, CallbackDestroyingThePlayersObjectEndsTheFrameCleanly) {
  AnimState attack = player().Play(Cut("Attack", 3.0f));
  attack.SetEventHandler("CanCombo", [&](const ClipEvent&) {
    journal.push_back("destroying");
    // This destroys the object that owns the player while that player is still firing its events.
    // Nothing after the handler may touch the player or fire the attack's two remaining events.
    world().DestroyImmediate(hero());
  });
  SetFrameDelta(0.34f);
  // The second step shows that the system no longer tries to advance the destroyed player.
  Step(2);
  EXPECT_THAT(journal, ElementsAre("destroying"));
  EXPECT_FALSE(attack.IsValid());
  EXPECT_EQ(AnimationSystem::For(world())->activeCount(), 0);
}

TEST_F(PlaybackTest, PlaybackSpeedAndTimeScale) {
  AnimState walk = player().Play(Cut("Walk", 2.0f));  // 2 s clip at double speed
  // Half a second at double speed is 1 s of the 2 s clip, hence 0.5. Two steps at half time scale
  // add 0.125; two steps on unscaled time ignore the scale and add 0.25.
  Step(4);
  EXPECT_FLOAT_EQ(walk.normalizedTime(), 0.5f);
  Time::SetTimeScale(world(), 0.5f);
  Step(2);
  EXPECT_FLOAT_EQ(walk.normalizedTime(), 0.625f);
  player().SetUnscaledTime(true);
  Step(2);
  EXPECT_FLOAT_EQ(walk.normalizedTime(), 0.875f);
}

TEST_F(PlaybackTest, BadPlaysAreRefusedWithAnErrorAndAnEmptyHandle) {
  EXPECT_FALSE(player().Play(Cut("Fly")));
  EXPECT_TRUE(log().Contains("no clip \"Fly\""));
  EXPECT_FALSE(player().Play(ClipTransition{}));
  EXPECT_TRUE(log().Contains("names no clip"));
  ClipTransition negativeFade = Cut("Run");
  negativeFade.fadeDuration = -1;
  EXPECT_FALSE(player().Play(negativeFade));
  EXPECT_TRUE(log().Contains("fadeDuration"));
  // Taking the table away comes last because the earlier refusals are meant to fail for their own
  // reasons, with a table in place.
  player().SetClips(nullptr);
  EXPECT_FALSE(player().Play(Cut("Run")));
  EXPECT_TRUE(log().Contains("no clip table"));
  EXPECT_FALSE(player().IsPlaying());
}

TEST_F(PlaybackTest, StaleHandleReadsEmptyAndChangesNothing) {
  AnimState run = player().Play(Cut("Run"));
  run.Stop();
  EXPECT_FALSE(run);
  EXPECT_EQ(run.clipName(), "");
  EXPECT_EQ(run.layerIndex(), -1);
  // Setters on a dead handle are ignored: the speed still reads 0 afterwards and the player does
  // not start again.
  run.SetSpeed(5);
  run.SetNormalizedTime(0.5f);
  EXPECT_EQ(run.speed(), 0.0f);
  EXPECT_FALSE(player().IsPlaying());
}

TEST_F(PlaybackTest, SettledAndDisabledPlayersAreNotAdvanced) {
  AnimState attack = player().Play(Cut("Attack"));
  ASSERT_NE(AnimationSystem::For(world()), nullptr);
  EXPECT_TRUE(player().isAdvancing());
  // Eight steps reach the end. The remaining three leave the player time to settle, and from then
  // on it is no longer advanced.
  Step(11);
  EXPECT_FALSE(player().isAdvancing());  // at its end with nothing waiting
  attack.SetNormalizedTime(0.5f);        // touching it wakes it
  EXPECT_TRUE(player().isAdvancing());
  player().SetEnabled(false);
  EXPECT_FALSE(player().isAdvancing());
  // These steps must not count: after re-enabling, three more give 0.5 + 3 * 0.125 = 0.875 with no
  // catching up.
  Step(3);
  EXPECT_FLOAT_EQ(attack.normalizedTime(), 0.5f);  // a disabled player keeps its place
  player().SetEnabled(true);
  Step(3);
  EXPECT_FLOAT_EQ(attack.normalizedTime(), 0.875f);
}

// Two players share one object, but each drives its own animator, and events go to the receiver
// beside that animator. Keeping two journals shows that neither player's events leak into the
// other's list.
TEST_F(PlaybackTest, SeveralPlayersOnOneTreeRunApart) {
  GameObject& prop = CreateObject("ThrowPoint", &hero());
  std::vector<std::string> propJournal;
  Animator& propAnimator = prop.AddComponent<Animator>();
  prop.AddComponent<EventReceiver>(&propJournal);
  AnimationPlayer& second = hero().AddComponent<AnimationPlayer>();
  second.SetClips(&table());
  second.SetAnimator(&propAnimator);
  player().Play(Cut("Attack"));
  AnimState spin = second.Play(Cut("Run"));
  Step(5);
  EXPECT_THAT(journal, ElementsAre("CanCombo", "HitCheck:2"));
  EXPECT_THAT(propJournal, ElementsAre("FootL", "FootR"));
  EXPECT_EQ(AnimationSystem::For(world())->activeCount(), 2);
  EXPECT_FLOAT_EQ(spin.phase(), 0.625f);
}

}  // namespace
}  // namespace eng::test
