/*
 * Drives the Locomotion state through the player rig against real colliders: ground slope, pull,
 * speed limit, model facing and the choice of a zip target. The fixture makes the test state
 * current, so Step() runs it, while some tests call one of its methods directly and read the
 * result. Colliders go into the world before the Step() whose outcome is checked. The zip tests
 * also add a camera, since the choice depends on what is in view.
 */
#include "game/player/states/locomotion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/foundation/shell/car_zip.h"
#include "game/player/input/input_manager.h"
#include "tests/game/player_rig/player_rig.h"

namespace game::test {
namespace {

constexpr int kZipLayer = 9;

// A concrete Locomotion wrapped in the rig's Journaled template, with its own type name for the
// registration at the end of the file.
class Runner : public Journaled<Locomotion> {
  SF_TYPE(Runner)
};

// Goes on the parent of a zip point, not on the point itself, so the state has to look up from the
// point to learn that it belongs to a car.
class Car : public eng::Component, public IZipCar {
  SF_TYPE(Car)
  bool CanZip() const override { return canZip; }
  bool canZip = true;
};

class LocomotionTest : public PlayerRigFixture {
 protected:
  void SetUp() override {
    eng::Layers::Set(world(), kZipLayer, "ZipPoint");
    SetFrameDelta(0.02f);
    input = &CreateObject("input").AddComponent<InputManager>();
    // Even when disabled, the component keeps the flags a test writes straight into it, as the zip
    // button test does.
    input->SetEnabled(false);
    BuildHero();
    body = &root->AddComponent<eng::Rigidbody>();
    // Engine gravity is off, so any fall comes from the state's own gravity value.
    body->SetUseGravity(false);
    runner = &AddState<Runner>("runner");
    runner->rb = body;
    runner->playerHeight = 1;
    // Bit 0 alone; zip points sit on layer 9, so they can't be taken for ground.
    runner->groundLayer = eng::LayerMask(1u);  // Default only
    // Off by default; the zip tests turn it on once they have added a camera.
    runner->canZip = false;
    fsm->currentState = runner;
  }
  eng::GameObject& Box(const eng::Vec3& at, const eng::Vec3& size, const eng::Quat& rotation) {
    eng::GameObject& o = CreateObject("box");
    o.transform().SetPositionAndRotation(at, rotation);
    o.AddComponent<eng::BoxCollider>().SetSize(size);
    return o;
  }
  // A main camera at (0, 2, -10) looking along +z, which is also the movement reference.
  void AddCamera() {
    eng::GameObject& o = CreateObject("camera");
    o.SetTag(std::string(eng::Camera::kMainCameraTag));
    o.transform().SetPosition({0, 2, -10});
    o.AddComponent<eng::Camera>();
    runner->orientation = &o.transform();
  }
  // The position is set after parenting and is a world position, so a point under a car lands
  // where the test says. The collider is a trigger: it can be found by queries but does not block
  // bodies.
  eng::Transform& ZipPoint(const eng::Vec3& at, eng::GameObject* parent = nullptr) {
    eng::GameObject& o = CreateObject("zipPoint", parent);
    o.SetLayer(kZipLayer);
    o.transform().SetPosition(at);
    auto& sphere = o.AddComponent<eng::SphereCollider>();
    sphere.SetRadius(0.3f);
    sphere.SetIsTrigger(true);
    return o.transform();
  }

  InputManager* input = nullptr;
  eng::Rigidbody* body = nullptr;
  Runner* runner = nullptr;
};

// Ground counts up to 45 degrees. At 46 the hero is not grounded, yet groundNormal still reports
// the slope; with nothing below it falls back to straight up, an angle of 0.
TEST_F(LocomotionTest, GroundSlopeTable) {
  struct Case {
    const char* name;
    float slopeDegrees;  // < 0: nothing below
    bool grounded;
  };
  const std::vector<Case> cases = {{"flat", 0, true},
                                   {"45 degrees", 45, true},
                                   {"46 degrees is a wall", 46, false},
                                   {"nothing below", -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject* ground = nullptr;
    if (c.slopeDegrees >= 0) {
      // The flat box has its top at y = 0. It tilts about its centre, so at 45 degrees the surface
      // above the origin rises to about 0.21.
      ground = &Box({0, -0.5f, 0}, {40, 1, 40}, eng::Quat::Euler(0, 0, c.slopeDegrees));
    }
    Step();
    EXPECT_EQ(runner->GroundCheck(), c.grounded);
    const float angle = eng::Vec3::Angle(runner->groundNormal, eng::Vec3::up);
    EXPECT_NEAR(angle, c.slopeDegrees < 0 ? 0 : c.slopeDegrees, 0.5f);
    // Removed at once, or the next row would still find this box under the hero.
    if (ground) world().DestroyImmediate(*ground);
  }
}

TEST_F(LocomotionTest, WithNothingBelowGravityPullsStraightDown) {
  root->AddComponent<eng::SphereCollider>().SetRadius(0.3f);  // a body moves with a shape
  runner->gravity = 10;
  // Six frames are 0.12 s, in which a steady pull of 10 would reach about 1.2; the bound of 0.5
  // leaves slack.
  Step(6);
  const eng::Vec3 v = body->velocity();
  EXPECT_LT(v.y, -0.5f);
  EXPECT_NEAR(v.x, 0, 1e-4f);
  EXPECT_NEAR(v.z, 0, 1e-4f);
}

TEST_F(LocomotionTest, SpeedIsLimitedHorizontallyOnly) {
  runner->moveSpeed = 5;
  // The horizontal part (30, 40) has length 50 and is scaled to 5, giving (3, 4). If the fall of
  // -7 were included in the length, x and z would come out smaller.
  body->SetVelocity({30, -7, 40});
  runner->SpeedControl();
  const eng::Vec3 v = body->velocity();
  EXPECT_NEAR(v.x, 3, 1e-3f);
  EXPECT_NEAR(v.z, 4, 1e-3f);
  EXPECT_NEAR(v.y, -7, 1e-3f);
}

TEST_F(LocomotionTest, ASlowHeroKeepsItsFacing) {
  eng::Transform& model = CreateObject("model", root).transform();
  model.SetRotation(eng::Quat::Euler(0, 90, 0));
  // The horizontal speed is only about 0.07. Such a tiny drift must not turn the model, and the
  // fall of 3 must not count as movement.
  body->SetVelocity({0.05f, -3, 0.05f});
  runner->CalcModelRotation(model);
  EXPECT_NEAR((runner->modelRotation * eng::Vec3::forward).x, 1, 1e-3f);
  body->SetVelocity({0, 0, 2});
  runner->CalcModelRotation(model);
  EXPECT_NEAR((runner->modelRotation * eng::Vec3::forward).z, 1, 1e-3f);
}

// The projection is clamped to the ends of the segment: x = -4 gives -0.4 of the way and becomes
// a, x = 14 gives 1.4 and becomes b. When a equals b the length is 0, and the answer must be that
// point, not a division by zero.
TEST_F(LocomotionTest, ClosestPointOnSegmentTable) {
  struct Case {
    eng::Vec3 p, a, b, expected;
  };
  const std::vector<Case> cases = {
      {{5, 3, 0}, {0, 0, 0}, {10, 0, 0}, {5, 0, 0}},
      {{-4, 1, 0}, {0, 0, 0}, {10, 0, 0}, {0, 0, 0}},
      {{14, 1, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}},
      {{3, 3, 3}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},  // a point-like edge
  };
  for (const Case& c : cases) {
    const eng::Vec3 q = Locomotion::ClosestPointOnLineSegment(c.p, c.a, c.b);
    EXPECT_NEAR((q - c.expected).Magnitude(), 0, 1e-4f);
  }
}

TEST_F(LocomotionTest, ZipPointChoice) {
  AddCamera();
  runner->canZip = true;
  eng::Transform& centre = ZipPoint({0, 2, 20});
  eng::Transform& aside = ZipPoint({6, 2, 20});
  // It is about 11.5 from the camera, so the limit of 3 is not measured from there. It also lies
  // nearer the view axis than the aside point, so it must stay ruled out when the centre one is
  // hidden.
  ZipPoint({0, 1.5f, 1.5f});  // nearer than 3: never the target
  Step();
  EXPECT_EQ(runner->zipPoint, centre.position());
  // A free-standing point leaves no transform behind; the car's point below does.
  EXPECT_EQ(runner->zipPointTransform.Get(), nullptr);

  // A wall in front of the centre point hides it.
  eng::GameObject& wall = Box({0, 2, 15}, {3, 10, 1}, eng::Quat::identity);
  Step();
  EXPECT_EQ(runner->zipPoint, aside.position());
  world().DestroyImmediate(wall);

  // A car's zip point wins wherever it is on screen.
  eng::GameObject& car = CreateObject("car");
  car.AddComponent<Car>();
  // About 19 degrees off the view axis, against 11 for the aside point and 0 for the centre one,
  // which is visible again. It wins by being a car's, not by its place.
  eng::Transform& carPoint = ZipPoint({-12, 2, 25}, &car);
  Step();
  EXPECT_EQ(runner->zipPoint, carPoint.position());
  EXPECT_EQ(runner->zipPointTransform.Get(), &carPoint);
}

TEST_F(LocomotionTest, ZipButtonWithATargetHandsOverToTheZip) {
  AddCamera();
  runner->canZip = true;
  ZipEntryState& zipState = AddState<Journaled<ZipEntryState>>("zip");
  // The hand-over goes through this slot, so it must be filled before the frame that sees the
  // button.
  states->zip = &zipState;
  const eng::Transform& target = ZipPoint({0, 2, 20});
  input->zip = true;
  Step();
  EXPECT_EQ(fsm->GetCurrentState(), &zipState);
  EXPECT_EQ(zipState.zipPoint, target.position());
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::Runner, "Test.HeroRunner", SF_BASES(game::Locomotion));
// The base list names eng::Component alone; IZipCar is not part of it.
SF_REGISTER(game::test::Car, "Test.HeroZipCar", SF_BASES(eng::Component));
