// Objects switched on and off over time, and the ones that turn, lean or follow every frame.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render_scene/mesh_renderer.h"
#include "game/foundation/components/add_random_material.h"
#include "game/foundation/components/auto_destroy.h"
#include "game/foundation/components/auto_disable.h"
#include "game/foundation/components/auto_select.h"
#include "game/foundation/components/followers.h"
#include "game/foundation/components/linked_activation.h"
#include "game/foundation/components/look_at_camera.h"
#include "game/foundation/components/move_input.h"
#include "game/foundation/components/spinners.h"
#include "game/foundation/components/tilt.h"
#include "game/foundation/components/tracker_auto.h"
#include "tests/support/world_fixture.h"

namespace game::test {

// Stands in for the player's input. A test writes move directly and posts the object with
// IMoveInput::Post, after which Tilt reads it through the interface. Locking is only recorded and
// reported back: MoveVector returns move whether or not the input is locked.
class FakeStick : public eng::Component, public IMoveInput {
  SF_TYPE(FakeStick)
 public:
  eng::Vec2 MoveVector() const override { return move; }
  void LockInput(bool locked) override { locked_ = locked; }
  bool InputLocked() const override { return locked_; }
  eng::Vec2 move;

 private:
  bool locked_ = false;
};

namespace {

class TimedTest : public eng::test::WorldFixture {
 protected:
  void TearDown() override {
    // Tests here leave the scale at 0 if they end early, so it is put back to 1. This comes before
    // the base teardown because the call still needs the world.
    eng::Time::SetTimeScale(world(), 1);
    WorldFixture::TearDown();
  }
};

TEST_F(TimedTest, AutoDisableWaitsInGameOrRealTime) {
  struct Case {
    bool realtime;
    bool offWhilePaused;
  };
  // With realtime on, one second at scale 0 outlasts the 0.5 s wait and the object is already off.
  // With it off, no game time passes in that second, and the object goes only in the 0.6 s after
  // the scale returns to 1.
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    eng::GameObject& o = CreateObject("Flash");
    // Switched off before the component is added, so that time and isRealtime are set by the time
    // the enabling starts the wait.
    o.SetActive(false);
    AutoDisable& a = o.AddComponent<AutoDisable>();
    a.time = 0.5f;
    a.isRealtime = c.realtime;
    o.SetActive(true);
    eng::Time::SetTimeScale(world(), 0);
    StepSeconds(1);
    EXPECT_EQ(!o.activeSelf(), c.offWhilePaused) << c.realtime;
    eng::Time::SetTimeScale(world(), 1);
    StepSeconds(0.6f);
    EXPECT_FALSE(o.activeSelf()) << c.realtime;
  }
}

TEST_F(TimedTest, AutoDisableRestartsItsWaitAtEveryEnabling) {
  eng::GameObject& o = CreateObject("Flash");
  AutoDisable& a = o.AddComponent<AutoDisable>();
  a.time = 1;
  StepSeconds(0.7f);
  o.SetActive(false);
  o.SetActive(true);
  // 0.7 s and 0.7 s make 1.4 s, more than the 1 s wait, but the second enabling began a new wait
  // that has run for only 0.7 s.
  StepSeconds(0.7f);
  EXPECT_TRUE(o.activeSelf());  // the first wait ended with the deactivation
  // Switching only the component off and on must not leave two waits running.
  a.SetEnabled(false);
  a.SetEnabled(true);
  // A wait left over from before the component was switched would be at 1.2 s here and would have
  // fired. The new one is at 0.5 s, and the next 0.6 s take it to 1.1 s.
  StepSeconds(0.5f);
  EXPECT_TRUE(o.activeSelf());
  StepSeconds(0.6f);
  EXPECT_FALSE(o.activeSelf());
}

// With onStart the wait belongs to the component's start and not to its enabling. The 0.3 s run
// out once within the first 0.4 s, and after that the object can be switched on and stays on, even
// for a full second.
TEST_F(TimedTest, AutoDisableOnStartWaitsFromTheFirstFrameOnly) {
  eng::GameObject& o = CreateObject("Banner");
  AutoDisable& a = o.AddComponent<AutoDisable>();
  a.time = 0.3f;
  a.onStart = true;
  StepSeconds(0.4f);
  EXPECT_FALSE(o.activeSelf());
  o.SetActive(true);
  StepSeconds(1);
  EXPECT_TRUE(o.activeSelf());  // no new wait on enabling
}

TEST_F(TimedTest, AutoDestroyGoesAfterItsDelay) {
  eng::GameObject& o = CreateObject("Debris");
  o.AddComponent<AutoDestroy>().delay = 0.5f;
  // The object is watched through a Ref, whose Get turns null once the object is destroyed. The
  // plain reference o must not be used after that point.
  eng::Ref<eng::GameObject> alive = &o;
  StepSeconds(0.4f);
  EXPECT_TRUE(alive.Get());
  StepSeconds(0.2f);
  EXPECT_FALSE(alive.Get());
}

TEST_F(TimedTest, LinkedActivationFollowsAfterItsDelayAndDropsAnUnfinishedWait) {
  struct Case {
    bool reverse;
  };
  // The linked object starts in the state reverse: off when it is to be switched on, on when it is
  // to be switched off. So comparing with c.reverse means "untouched", and comparing with
  // !c.reverse means "switched".
  for (const Case c : {Case{false}, Case{true}}) {
    eng::GameObject& other = CreateObject("Other");
    other.SetActive(c.reverse);
    eng::GameObject& o = CreateObject("Switch");
    o.SetActive(false);
    LinkedActivation& link = o.AddComponent<LinkedActivation>();
    link.linkedObject = &other;
    link.delay = 2;
    link.reverse = c.reverse;
    o.SetActive(true);
    StepSeconds(0.5f);
    o.SetActive(false);  // before the delay is over
    EXPECT_EQ(other.activeSelf(), c.reverse);
    // Only 0.5 s of the 2 s delay had passed at the deactivation. These 2 s would carry a
    // surviving wait to 2.5 s, past its end.
    StepSeconds(2);
    EXPECT_EQ(other.activeSelf(), c.reverse) << "the dropped wait fired";
    o.SetActive(true);
    eng::Time::SetTimeScale(world(), 0);  // the delay is real time
    StepSeconds(2.1f);
    EXPECT_EQ(other.activeSelf(), !c.reverse);
    eng::Time::SetTimeScale(world(), 1);
  }
}

TEST_F(TimedTest, AutoSelectSwitchesOnOneRandomItem) {
  eng::GameObject& o = CreateObject("Props");
  // Each enabling makes a draw, so the object is kept off until the items and the scripted numbers
  // are in place.
  o.SetActive(false);
  AutoSelect& select = o.AddComponent<AutoSelect>();
  eng::GameObject& a = CreateObject("A");
  eng::GameObject& b = CreateObject("B");
  eng::GameObject& c = CreateObject("C");
  for (eng::GameObject* item : {&a, &b, &c}) item->SetActive(false);
  select.items = {&a, &b, &c};
  // One index is used up per enabling: 2 picks C the first time and 0 picks A the second time. C
  // stays on then, because a new choice does not switch off the earlier one.
  random().ScriptInts({2, 0});
  o.SetActive(true);
  EXPECT_TRUE(c.activeSelf());
  EXPECT_FALSE(a.activeSelf() || b.activeSelf());
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_TRUE(a.activeSelf() && c.activeSelf());  // the others are not touched
}

TEST_F(TimedTest, RotateKeepsTurningWhilePausedAndTheUiSpinnerStops) {
  eng::GameObject& prop = CreateObject("Prop");
  prop.AddComponent<Rotate>().rate = 90;
  eng::GameObject& spinner = CreateObject("Spinner");
  spinner.AddComponent<RotateUI>();
  SetFrameDelta(0.1f);
  eng::Time::SetTimeScale(world(), 0);
  // Five frames of 0.1 s at 90 degrees a second give 45 degrees about Y, although the time scale
  // is 0. The UI spinner follows game time and has not moved.
  Step(5);
  EXPECT_EQ(prop.transform().rotation(), eng::Quat::Euler(0, 45, 0));
  EXPECT_EQ(spinner.transform().rotation(), eng::Quat::identity);
  eng::Time::SetTimeScale(world(), 1);
  // Now half a second of game time passes and the spinner, left at its default settings, turns 45
  // degrees the negative way about Z.
  Step(5);
  EXPECT_EQ(spinner.transform().rotation(), eng::Quat::Euler(0, 0, -45));
}

TEST_F(TimedTest, TiltLeansIntoTheStickAndEasesBackUpright) {
  FakeStick& stick = CreateObject("Input").AddComponent<FakeStick>();
  IMoveInput::Post(world(), &stick);
  eng::GameObject& o = CreateObject("Board");
  // The board starts with a yaw of 30 degrees so that the test can tell a change of roll alone
  // from one that overwrites the whole rotation.
  o.transform().SetLocalRotation(eng::Quat::Euler(0, 30, 0));
  Tilt& tilt = o.AddComponent<Tilt>();
  stick.move = {0.2f, 1};  // forward, sideways
  // The roll eases towards its target instead of jumping, so the target is compared exactly but
  // the angle itself is given many frames and a tolerance of half a degree.
  Step(120);
  EXPECT_EQ(tilt.targetRotationZ(), 50);
  EXPECT_NEAR(o.transform().localEulerAngles().z, 50, 0.5f);
  EXPECT_NEAR(o.transform().localEulerAngles().y, 30, 0.5f);  // only the roll moves
  stick.move = {};
  Step(180);
  const float z = o.transform().localEulerAngles().z;
  // The angle may be read as a value between 0 and 360, so a roll just below zero shows up near
  // 360. Taking 360 off turns 359.8 into -0.2, which lies within the tolerance.
  EXPECT_NEAR(z > 180 ? z - 360 : z, 0, 0.5f);
  IMoveInput::Post(world(), nullptr);
  Step();  // no stick posted: upright target, no crash
  EXPECT_EQ(tilt.targetRotationZ(), 0);
}

TEST_F(TimedTest, TrackerAutoRidesThePathOnceEachEnabling) {
  eng::GameObject& camObject = CreateObject("Dolly");
  eng::VirtualCamera& cam = camObject.AddComponent<eng::VirtualCamera>();
  // A position other than the start, to show that the first frame resets it. Without the reset the
  // first step would not end at 0.75.
  cam.dolly.pathPosition = 4;
  eng::GameObject& o = CreateObject("Move");
  TrackerAuto& move = o.AddComponent<TrackerAuto>();
  move.dollyCam = &cam;
  SetFrameDelta(0.25f);
  Step();  // the first frame starts at the path's start, then moves a quarter second
  // The path is ridden from 0 to 6 in 2 s, so 0.25 s is an eighth of the way: 6 / 8 = 0.75.
  EXPECT_FLOAT_EQ(cam.dolly.pathPosition, 0.75f);
  Step(3);
  EXPECT_FLOAT_EQ(cam.dolly.pathPosition, 3);  // 1 s of 2: half of 6
  Step(4);
  EXPECT_FLOAT_EQ(cam.dolly.pathPosition, 6);
  EXPECT_TRUE(o.activeSelf());  // exactly at its time: not yet over
  // The ninth frame takes the time to 2.25 s, past the end. The position is held at 6, playing
  // ends and the object switches itself off, which is what lets a later SetActive(true) start the
  // ride over.
  Step();
  EXPECT_FALSE(o.activeSelf());
  EXPECT_FALSE(move.playing());
  EXPECT_FLOAT_EQ(cam.dolly.pathPosition, 6);
  o.SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(cam.dolly.pathPosition, 0.75f);  // from the start again
}

// With a time of 0 there is no share of the ride to work out: the first frame puts the dolly at
// the end, 6, and stops playing. The object stays on because autoDisable is off, so the end of the
// ride and the switching off are separate.
TEST_F(TimedTest, TrackerAutoOfNoLengthEndsAtOnce) {
  eng::VirtualCamera& cam = CreateObject("Dolly").AddComponent<eng::VirtualCamera>();
  eng::GameObject& o = CreateObject("Move");
  TrackerAuto& move = o.AddComponent<TrackerAuto>();
  move.dollyCam = &cam;
  move.time = 0;
  move.autoDisable = false;
  Step();
  EXPECT_FLOAT_EQ(cam.dolly.pathPosition, 6);
  EXPECT_FALSE(move.playing());
  EXPECT_TRUE(o.activeSelf());
}

TEST_F(TimedTest, FollowersCopyTheirTargets) {
  eng::GameObject& target = CreateObject("Target");
  target.transform().SetPosition({1, 0, 0});
  eng::GameObject& follower = CreateObject("Follower");
  follower.transform().SetPosition({0, 2, 0});
  follower.AddComponent<SyncWithTransform>().targetTransform = &target.transform();
  eng::GameObject& model = CreateObject("Model");
  eng::GameObject& copy = CreateObject("Copy");
  copy.AddComponent<RotateWithModel>().playerModel = &model.transform();
  // The offset is taken in this frame, before the target moves: (0, 2, 0) less (1, 0, 0) is (-1,
  // 2, 0). Added to the later position (5, 5, 5) it gives (4, 7, 5). The target's quarter turn
  // changes neither the offset nor the follower's own rotation.
  Step();
  target.transform().SetPosition({5, 5, 5});
  target.transform().SetRotation(eng::Quat::Euler(0, 90, 0));
  model.transform().SetRotation(eng::Quat::Euler(0, 45, 0));
  Step();
  EXPECT_EQ(follower.transform().position(), eng::Vec3(4, 7, 5));  // the first offset, unturned
  EXPECT_EQ(follower.transform().rotation(), eng::Quat::identity);
  EXPECT_EQ(copy.transform().rotation(), eng::Quat::Euler(0, 45, 0));
}

TEST_F(TimedTest, AnOverlayCameraSeesWhatTheMainOneSees) {
  eng::GameObject& mainObject = CreateObject("Main");
  eng::Camera& main = mainObject.AddComponent<eng::Camera>();
  main.SetFieldOfView(72);
  mainObject.transform().SetPositionAndRotation({1, 2, 3}, eng::Quat::Euler(10, 20, 0));
  eng::GameObject& overlay = CreateObject("Overlay");
  eng::Camera& own = overlay.AddComponent<eng::Camera>();
  // The overlay takes the main camera's field of view as well as its position and rotation, so
  // both draw the scene from the same view.
  overlay.AddComponent<SyncWithMainCamera>().mainCamera = &main;
  Step();
  EXPECT_EQ(own.fieldOfView(), 72);
  EXPECT_EQ(overlay.transform().position(), eng::Vec3(1, 2, 3));
  EXPECT_EQ(overlay.transform().rotation(), eng::Quat::Euler(10, 20, 0));
}

TEST_F(TimedTest, ABillboardFacesTheWayTheMainCameraFaces) {
  eng::GameObject& cam = CreateObject("Main");
  cam.SetTag("MainCamera");
  cam.AddComponent<eng::Camera>();
  cam.transform().SetRotation(eng::Quat::Euler(20, 60, 0));
  eng::GameObject& label = CreateObject("Label");
  // Placed well off to the side, so that turning to look at the camera's position would give a
  // different rotation from copying the camera's own. The label must do the latter, which keeps
  // all labels parallel to the view.
  label.transform().SetPosition({30, 0, 4});
  label.AddComponent<LookAtCamera>();
  Step();
  EXPECT_EQ(label.transform().rotation(), cam.transform().rotation());
}

TEST_F(TimedTest, HouseColoursAreDrawnOnlyWhileApplying) {
  eng::GameObject& house = CreateObject("House");
  AddRandomMaterial& dress = house.AddComponent<AddRandomMaterial>();
  eng::MeshRenderer& wall = CreateObject("Wall", &house).AddComponent<eng::MeshRenderer>();
  eng::MeshRenderer& roof = house.AddComponent<eng::MeshRenderer>();
  dress.houseMats = {eng::Color::red, eng::Color::green};
  Step();
  EXPECT_EQ(wall.color(), eng::Color::white);
  dress.apply = true;
  // One index is drawn per renderer, the house's own first and then its children's: 1 makes the
  // roof green and 0 makes the wall red. The wall was created before the roof, so the order comes
  // from the hierarchy and not from creation.
  random().ScriptInts({1, 0});
  Step();
  EXPECT_EQ(roof.color(), eng::Color::green);
  EXPECT_EQ(wall.color(), eng::Color::red);
}

}  // namespace
}  // namespace game::test

// Only the component base is named here. Tilt gets the stick through IMoveInput::Post and needs no
// registered interface for it.
SF_REGISTER(game::test::FakeStick, "Game.Test.FakeStick", SF_BASES(eng::Component));
