/*
 * Drives two components through whole frames and compares the resulting transforms and colours
 * with values worked out by hand. The first fixture sets a shadow caster over a flat slab, so each
 * test moves the caster, steps the world and reads the shadow object. The second hangs a graphic
 * under a body and checks how it follows that body with smoothing on and off. In both, a change to
 * a transform shows its effect only after a step, while a few tests read what a component does on
 * waking or being enabled.
 */
#include "engine/core/time.h"
#include "engine/math/quat.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render_scene/mesh_renderer.h"
#include "game/foundation/graphics/shadow_caster.h"
#include "game/foundation/graphics/smooth_graphic.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

using eng::Vec3;

class ShadowCasterTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    world().Service<eng::PhysicsSystem>();
    eng::GameObject& ground = CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    // The slab is 1 high and centred at y -0.5, so its top lies at y 0 and the caster's y is also
    // its height above ground. It reaches 10 units from the origin along x and z.
    ground.AddComponent<eng::BoxCollider>().SetSize({20, 1, 20});
    shadowObject = &CreateObject("Shadow");
    renderer = &shadowObject->AddComponent<eng::MeshRenderer>();
    renderer->SetShape(eng::PrimitiveShape::Plane);
    renderer->SetColor(kUnset);
    eng::GameObject& hero = CreateObject("Hero");
    caster = &hero.AddComponent<ShadowCaster>();
    caster->shadow = shadowObject;
    // With these two values the fade is height / 2 - 0.5: a height of 0.5 gives -0.25, clamped to
    // 0, and 1.5 gives 0.25, which is an alpha of 0.75.
    caster->fadeoutDistance = 2;
    caster->marginFromCenter = 0.5f;
    caster->floorMargin = 0.01f;
    caster->mask = eng::LayerMask(0xffffffffu);  // an empty mask (the default) hits nothing
  }
  void PlaceAt(const Vec3& position) {
    caster->transform().SetPosition(position);
    Step();
  }

  // Differs from white in every channel, so a caster that never writes the colour cannot pass the
  // first check.
  static constexpr eng::Color kUnset{0.2f, 0.3f, 0.4f, 0.5f};
  eng::GameObject* shadowObject = nullptr;
  eng::MeshRenderer* renderer = nullptr;
  ShadowCaster* caster = nullptr;
};

TEST_F(ShadowCasterTest, FadeSubtractsTheMarginAfterDividingAndStopsPastItsReach) {
  PlaceAt({1, 0.5f, 2});
  EXPECT_EQ(caster->shadowRenderer.Get(), renderer);
  EXPECT_EQ(renderer->color(), eng::Color(1, 1, 1, 1));  // 0.25 - 0.5 clamps to 0
  EXPECT_NEAR(shadowObject->transform().position().y, 0.01f, 1e-5f);
  EXPECT_NEAR(shadowObject->transform().position().x, 1, 1e-5f);

  PlaceAt({1, 1.5f, 2});  // at the limit of margin + 1
  EXPECT_NEAR(renderer->color().a, 0.75f, 1e-5f);

  PlaceAt({1, 1.6f, 2});  // beyond it the colour keeps its last value
  EXPECT_NEAR(renderer->color().a, 0.75f, 1e-5f);
  EXPECT_NEAR(shadowObject->transform().position().x, 1, 1e-5f);  // but the shadow still moves
}

TEST_F(ShadowCasterTest, AlphaRoundsTheHeightToWholeCentimetresHalvesToEven) {
  caster->marginFromCenter = 0;
  caster->fadeoutDistance = 1;
  struct Case {
    float distance;
    float alpha;
  };
  // The heights 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 cm goes to 12
  // (alpha 0.88) and 37.5 cm goes to 38 (alpha 0.62). Rounding halves up would give 0.87 for the
  // first.
  for (const Case& c : {Case{0.0f, 1.0f}, Case{0.254f, 0.75f}, Case{0.256f, 0.74f},
                        Case{0.125f, 0.88f}, Case{0.375f, 0.62f}, Case{3.0f, 0.0f}}) {
    EXPECT_NEAR(caster->AlphaAt(c.distance), c.alpha, 1e-5f) << c.distance;
  }
  caster->fadeoutDistance = 0;  // no fade distance: faded out as soon as it rises
  EXPECT_FLOAT_EQ(caster->AlphaAt(0), 1);
  EXPECT_FLOAT_EQ(caster->AlphaAt(0.2f), 0);
}

TEST_F(ShadowCasterTest, NoGroundWithinReachLeavesShadowAndRotationAlone) {
  PlaceAt({1, 0.5f, 1});
  // A caster that finds ground is turned upright, so this yaw survives only while the ray misses.
  caster->transform().SetEulerAngles({0, 45, 0});
  PlaceAt({50, 0.5f, 0});  // off the ground slab
  EXPECT_NEAR(shadowObject->transform().position().x, 1, 1e-5f);
  EXPECT_NEAR(caster->transform().eulerAngles().y, 45, 1e-3f);
  PlaceAt({1, 101, 1});  // above the 100 m reach
  EXPECT_NEAR(renderer->color().a, 1, 1e-5f);
  // The alpha would stay at 1 even on a hit, because 101 is far past the fade limit of 1.5. The
  // kept yaw is what proves the miss.
  EXPECT_NEAR(caster->transform().eulerAngles().y, 45, 1e-3f);
  caster->mask = eng::LayerMask(0u);  // ground on a layer the mask leaves out
  PlaceAt({3, 0.5f, 1});
  EXPECT_NEAR(shadowObject->transform().position().x, 1, 1e-5f);
}

TEST_F(ShadowCasterTest, TheCasterTurnsToTheSlopeOrUpright) {
  eng::GameObject& ramp = CreateObject("Ramp");
  ramp.transform().SetPosition({30, -0.5f, 0});
  ramp.transform().SetEulerAngles({0, 0, 20});
  ramp.AddComponent<eng::BoxCollider>().SetSize({10, 1, 10});
  caster->alignWithNormal = true;
  PlaceAt({30, 1, 0});
  const Vec3 up = caster->transform().up();
  const Vec3 normal = eng::Quat::Euler({0, 0, 20}) * Vec3::up;
  // Both are unit vectors, so a dot product of 1 means the same direction. Comparing only the up
  // axis leaves the caster's heading free.
  EXPECT_NEAR(Vec3::Dot(up, normal), 1, 1e-4f);

  caster->alignWithNormal = false;
  // The caster still carries the tilt from the step before, so identity here means the rotation
  // was actively reset.
  PlaceAt({30, 1, 0});
  EXPECT_EQ(caster->transform().rotation(), eng::Quat::identity);
}

class SmoothGraphicTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    body = &CreateObject("Body");
    eng::GameObject& model = CreateObject("Model", body);
    // The offset has to be set before the component is added, because the component reads its
    // parent and local position as it wakes.
    model.transform().SetLocalPosition({0, 1, 0});
    smooth = &model.AddComponent<SmoothGraphic>();
  }
  eng::GameObject* body = nullptr;
  SmoothGraphic* smooth = nullptr;
};

TEST_F(SmoothGraphicTest, WakesOnItsParentWithItsLocalOffset) {
  EXPECT_EQ(smooth->target.Get(), &body->transform());
  EXPECT_EQ(smooth->localPositionOffset, Vec3(0, 1, 0));
  EXPECT_EQ(smooth->currentPosition, Vec3(0, 1, 0));
}

TEST_F(SmoothGraphicTest, SmoothingOffSitsExactlyOnTheTargetWithoutTheOffset) {
  smooth->refVelocity = {3, 3, 3};
  body->transform().SetPosition({4, 0, 0});
  Step();
  // The y of 0 is the point: the local offset of 1 is not added while smoothing is off.
  EXPECT_EQ(smooth->transform().position(), Vec3(4, 0, 0));
  EXPECT_EQ(smooth->currentPosition, Vec3(4, 0, 0));
  EXPECT_EQ(smooth->refVelocity, Vec3::zero);
}

TEST_F(SmoothGraphicTest, LerpCoversSpeedTimesStepOfTheGapAndHoldsWhenPaused) {
  struct Case {
    float frame;
    float timeScale;
    float fraction;
  };
  // The fractions fit a speed of 20: 20 x 0.02 = 0.4 and 20 x 0.05 = 1, while 20 x 0.1 = 2 is
  // clamped to 1 so the graphic does not overshoot. A time scale of 0 makes the step 0.
  for (const Case& c :
       {Case{0.02f, 1, 0.4f}, Case{0.05f, 1, 1}, Case{0.1f, 1, 1}, Case{0.02f, 0, 0}}) {
    body->transform().SetPosition(Vec3::zero);
    smooth->enableSmooth = false;
    Step();  // snapped onto the body
    smooth->enableSmooth = true;
    SetFrameDelta(c.frame);
    eng::Time::SetTimeScale(world(), c.timeScale);
    body->transform().SetPosition({10, 0, 0});
    Step();
    // Toward the target plus the offset: (10, 1, 0).
    EXPECT_NEAR(smooth->transform().position().x, 10 * c.fraction, 1e-4f) << c.frame;
    EXPECT_NEAR(smooth->transform().position().y, c.fraction, 1e-4f) << c.frame;
    // Put back before the next case, whose snapping step should run under the default timing.
    eng::Time::SetTimeScale(world(), 1);
    SetFrameDelta(kDefaultFrameDelta);
  }
}

TEST_F(SmoothGraphicTest, ExtrapolationAimsAheadByTheDistanceFromTheLastAnchor) {
  smooth->extrapolatePosition = true;
  smooth->enableSmooth = true;
  smooth->currentPosition = {0, 1, 0};
  SetFrameDelta(0.05f);  // t = 1: the graphic lands on the aim point
  // Target plus offset is (2, 1, 0), which is 2 beyond the last anchor at (0, 1, 0). The aim point
  // goes the same distance further, to (4, 1, 0).
  body->transform().SetPosition({2, 0, 0});
  Step();
  EXPECT_NEAR(smooth->transform().position().x, 4, 1e-4f);
  EXPECT_NEAR(smooth->transform().position().y, 1, 1e-4f);
}

TEST_F(SmoothGraphicTest, LateFrameSmoothsOnlyLateAndSmoothDampApproachesSteadily) {
  smooth->enableSmooth = true;
  smooth->updateType = SmoothGraphic::UpdateType::LateFrame;
  smooth->smoothType = SmoothGraphic::SmoothType::SmoothDamp;
  smooth->currentPosition = {0, 1, 0};
  body->transform().SetPosition({1, 0, 0});
  float last = 0;
  for (int i = 0; i < 10; ++i) {
    Step();
    const float x = smooth->transform().position().x;
    // Starting from 0, the strict comparison demands movement in each of the ten frames, and the
    // next check rules out overshoot.
    EXPECT_GT(x, last) << i;
    EXPECT_LE(x, 1 + 1e-4f) << i;
    last = x;
  }
  EXPECT_NEAR(last, 1, 0.05f);
  EXPECT_NE(smooth->refVelocity, Vec3::zero);
  // The damping velocity is carried from frame to frame, so it must be cleared when smoothing
  // stops or a later restart would begin with old speed.
  smooth->enableSmooth = false;
  Step();
  EXPECT_EQ(smooth->refVelocity, Vec3::zero);
}

TEST_F(SmoothGraphicTest, ReEnablingRestartsFromTheTargetPlusOffset) {
  smooth->SetEnabled(false);
  body->transform().SetPosition({7, 0, 0});
  smooth->SetEnabled(true);
  // No frame has run since the move, so enabling alone recomputes the position. Otherwise the
  // graphic would glide in from where it was switched off.
  EXPECT_EQ(smooth->currentPosition, Vec3(7, 1, 0));
}

TEST_F(SmoothGraphicTest, ARootGraphicWithoutTargetStaysPut) {
  eng::GameObject& root = CreateObject("Loose");
  root.transform().SetPosition({1, 2, 3});
  auto& loose = root.AddComponent<SmoothGraphic>();
  loose.enableSmooth = true;
  Step(3);
  EXPECT_EQ(loose.target.Get(), nullptr);
  EXPECT_EQ(root.transform().position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace game::test
