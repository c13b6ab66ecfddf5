// Root motion: accumulated over frames, turned with the model, switched on and off, and handed
// to a sink instead of the transform.
#include <gtest/gtest.h>

#include "engine/anim/root_motion_sink.h"
#include "engine/anim/root_motion_to_body.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/anim/anim_fixture.h"

namespace eng::test {
namespace {

// A sink that moves nothing and only sums what it is handed, so a test can compare the total
// displacement, the total time and the number of calls. It is a Component as well, so it can sit
// on the hero and be destroyed through the world.
class BodySink : public Component, public RootMotionSink {
 public:
  void ApplyRootMotion(const Vec3& worldDelta, float deltaTime) override {
    moved += worldDelta;
    seconds += deltaTime;
    ++calls;
  }
  Vec3 moved;
  float seconds = 0;
  int calls = 0;
};

class RootMotionTest : public AnimFixture {
 protected:
  // The model starts off the origin and turned a quarter about y, so forward motion in the clip
  // comes out along world +x. A displacement applied without the model's rotation would show up in
  // z instead.
  RootMotionTest() {
    animator().SetApplyRootMotion(true);
    model().transform().SetPosition({10, 0, 0});
    model().transform().SetEulerAngles({0, 90, 0});  // facing +x
  }
  // Measured from the start the constructor sets, so the two positions must change together.
  Vec3 Moved() { return model().transform().position() - Vec3{10, 0, 0}; }
};

TEST_F(RootMotionTest, AccumulatesAlongTheModelsFacingFrameByFrame) {
  player().Play(Cut("Run"));  // 6 m/s forward
  // A frame is 1/8 s here: four frames at 6 m/s make 3 m, and the sixteen after them bring it to
  // 2.5 s and 15 m.
  Step(4);
  EXPECT_NEAR(Moved().x, 3.0f, 1e-4f);
  Step(16);
  EXPECT_NEAR(Moved().x, 15.0f, 1e-3f);
  EXPECT_NEAR(Moved().z, 0.0f, 1e-4f);
  EXPECT_NEAR(hero().transform().position().x, 0.0f, 1e-6f);  // the player's own node stays
}

TEST_F(RootMotionTest, SpeedScalesTheDistanceAndTheSwitchStopsIt) {
  // The second argument is the speed: one second at twice 6 m/s covers 12 m.
  AnimState run = player().Play(Cut("Run", 2.0f));
  Step(8);
  EXPECT_NEAR(Moved().x, 12.0f, 1e-3f);
  animator().SetApplyRootMotion(false);
  Step(8);
  EXPECT_NEAR(Moved().x, 12.0f, 1e-3f);
  // Sixteen frames are 2 s, played at double speed as 4 s of a one-second cycle. The count runs on
  // past 1, and the eight frames without root motion are in it.
  EXPECT_NEAR(run.normalizedTime(), 4.0f, 1e-4f);  // the clip still plays in place
}

TEST_F(RootMotionTest, ClipStopsMovingAtItsEnd) {
  ClipTable& table = LoadTable(R"([{"name": "Lunge", "length": 0.5, "rootMotion": [0, 0, 4]}])");
  player().SetClips(&table);
  player().Play(Cut("Lunge"));
  // Sixteen frames last 2 s, four times the clip. Motion that ran on past the end would give 8 m
  // instead of 0.5 s × 4 m/s = 2 m.
  Step(16);
  EXPECT_NEAR(Moved().x, 2.0f, 1e-4f);
}

TEST_F(RootMotionTest, SinkTakesTheWorldDisplacementInsteadOfTheTransform) {
  BodySink& body = hero().AddComponent<BodySink>();
  animator().SetRootMotionSink(&body);
  EXPECT_EQ(animator().rootMotionSink(), &body);
  player().Play(Cut("Run"));
  Step(8);
  EXPECT_NEAR(body.moved.x, 6.0f, 1e-3f);
  EXPECT_NEAR(body.seconds, 1.0f, 1e-5f);
  EXPECT_EQ(body.calls, 8);
  EXPECT_NEAR(Moved().x, 0.0f, 1e-6f);
  world().DestroyImmediate(body);  // a sink that goes away hands back to the transform
  Step(8);
  // Only the second after the sink went is counted; the 6 m it had already taken are not given
  // back to the model.
  EXPECT_NEAR(Moved().x, 6.0f, 1e-3f);
}

TEST_F(RootMotionTest, ComponentThatIsNoSinkIsRefused) {
  // The player is a component but no sink, which shows only at run time: the animator logs it and
  // is left with no sink.
  animator().SetRootMotionSink(&player());
  EXPECT_EQ(animator().rootMotionSink(), nullptr);
  EXPECT_TRUE(log().Contains("no RootMotionSink"));
}

TEST_F(RootMotionTest, InactiveModelIsNotMoved) {
  player().Play(Cut("Run"));
  model().SetActive(false);
  Step(8);
  EXPECT_NEAR(Moved().x, 0.0f, 1e-6f);
}

// The figure is a child of the object that carries the body, as the hero's models are: the
// redirector on the figure moves the body, and the figure keeps its place on it.
class RootMotionToBodyTest : public RootMotionTest {
 protected:
  // The base constructor has already turned the model to face +x. Here the hero goes to the
  // starting point and the model gets a local offset below it, so body and figure can be measured
  // apart. Gravity is off so that only root motion moves the body.
  RootMotionToBodyTest() {
    hero().transform().SetPosition({10, 0, 0});
    model().transform().SetLocalPosition({0, -1, 0});
    body = &hero().AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    redirect = &model().AddComponent<RootMotionToBody>();
    redirect->body = body;
  }
  Vec3 BodyMoved() { return body->position() - Vec3{10, 0, 0}; }
  Vec3 FigureOffset() { return model().transform().localPosition(); }

  Rigidbody* body = nullptr;
  RootMotionToBody* redirect = nullptr;
};

TEST_F(RootMotionToBodyTest, TheBodyMovesAndTheFigureKeepsItsPlaceOnIt) {
  // No test code calls SetRootMotionSink: the redirector has made itself the animator's sink.
  EXPECT_EQ(animator().rootMotionSink(), redirect);
  player().Play(Cut("Run"));  // 6 m/s along the figure's facing, +x
  Step(8);
  EXPECT_NEAR(BodyMoved().x, 6.0f, 1e-3f);
  EXPECT_NEAR(BodyMoved().z, 0.0f, 1e-4f);
  EXPECT_NEAR(FigureOffset().x, 0.0f, 1e-5f);
  EXPECT_NEAR(FigureOffset().y, -1.0f, 1e-5f);
  EXPECT_NEAR(FigureOffset().z, 0.0f, 1e-5f);
}

TEST_F(RootMotionToBodyTest, FramesWithoutAFixedStepBetweenThemAllCount) {
  SetFrameDelta(0.005f);  // four frames to one fixed step of physics
  player().Play(Cut("Run"));
  // Forty frames are 0.2 s, so 1.2 m. If each fixed step took only the latest frame's
  // displacement, the body would cover about a quarter of that.
  Step(40);
  EXPECT_NEAR(BodyMoved().x, 6.0f * 0.2f, 1e-3f);
  EXPECT_NEAR(FigureOffset().x, 0.0f, 1e-5f);
}

TEST_F(RootMotionToBodyTest, TheAnimatorsSwitchStillDecides) {
  animator().SetApplyRootMotion(false);
  player().Play(Cut("Run"));
  Step(8);
  EXPECT_NEAR(BodyMoved().x, 0.0f, 1e-6f);
  EXPECT_NEAR(FigureOffset().x, 0.0f, 1e-6f);
}

// Three seconds of Run with the redirector disabled, enabled and then destroyed. In each second
// the 6 m go to just one of the two, so the other's total must stand still.
TEST_F(RootMotionToBodyTest, DisabledOrGoneItHandsTheMotionBackToTheFigure) {
  player().Play(Cut("Run"));
  redirect->SetEnabled(false);
  EXPECT_EQ(animator().rootMotionSink(), nullptr);
  Step(8);
  EXPECT_NEAR(BodyMoved().x, 0.0f, 1e-6f);
  EXPECT_NEAR(FigureOffset().x, 6.0f, 1e-3f);

  redirect->SetEnabled(true);
  Step(8);
  EXPECT_NEAR(BodyMoved().x, 6.0f, 1e-3f);
  EXPECT_NEAR(FigureOffset().x, 6.0f, 1e-3f);

  world().DestroyImmediate(*redirect);
  Step(8);
  EXPECT_NEAR(BodyMoved().x, 6.0f, 1e-3f);
  EXPECT_NEAR(FigureOffset().x, 12.0f, 1e-3f);
}

TEST_F(RootMotionToBodyTest, WithoutABodyTheFigureMovesAsItWouldWithoutTheRedirector) {
  for (const bool bodyDisabled : {false, true}) {
    SCOPED_TRACE(bodyDisabled ? "the body disabled" : "no body");
    // The figure itself moves in this test, so its place is reset before the second case.
    model().transform().SetLocalPosition({0, -1, 0});
    redirect->body = bodyDisabled ? body : nullptr;
    body->SetEnabled(!bodyDisabled);
    player().Play(Cut("Run"));
    Step(8);
    EXPECT_NEAR(FigureOffset().x, 6.0f, 1e-3f);
  }
}

using RootMotionToBodyAlone = WorldFixture;

TEST_F(RootMotionToBodyAlone, WithoutAnAnimatorItSaysSo) {
  CreateObject("Crate").AddComponent<RootMotionToBody>();
  EXPECT_TRUE(log().Contains("RootMotionToBody on \"Crate\" has no Animator"));
}

}  // namespace
}  // namespace eng::test
