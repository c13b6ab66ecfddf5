/*
 * Checks how VFXManager creates and drives the player's effects: hand trails, speed lines, bursts
 * and the model's own effects. The manager asks an IHeroEffectsHost on the same object for the
 * speed, bones and effects, and a small host here answers from fields the tests set. Templates
 * come from the test data directory. Tests add the manager, step a frame so that it can start, and
 * then change the host or call the manager and look at the result. The last two cover a host that
 * is missing from the outset and one destroyed later.
 */
#include "game/foundation/effects/vfx_manager.h"

#include <vector>

#include "engine/camera/camera.h"
#include "engine/data/templates.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/trail_renderer.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

using Side = IHeroEffectsHost::Side;

// The player as the effects see it: a body speed, two hand bones and the model's effects.
class TestHeroHost : public eng::Component, public IHeroEffectsHost {
 public:
  eng::Vec3 velocity;
  // Indexed by the number behind Side, here and for feet: SetUp puts the left one at 0 and the
  // right one at 1.
  eng::Ref<eng::Transform> bones[2];
  eng::Ref<eng::GameObject> ultimate;
  eng::Ref<eng::ParticleSystem> feet[2];

  eng::Vec3 BodyVelocity() const override { return velocity; }
  eng::Transform* HandBone(Side side) const override { return bones[static_cast<int>(side)].Get(); }
  eng::GameObject* UltimateEffect() const override { return ultimate.Get(); }
  eng::ParticleSystem* FeetEffect(Side side) const override {
    return feet[static_cast<int>(side)].Get();
  }
};

class VfxManagerTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    // Has to come before AddManager, which looks its templates up by name.
    eng::Templates::SetDataDir(world(), SF_TEST_SOURCE_DIR "/tests/game/foundation/data");
    hero = &CreateObject("Player");
    host = &hero->AddComponent<TestHeroHost>();
    host->bones[0] = &CreateObject("LeftHand", hero).transform();
    host->bones[1] = &CreateObject("RightHand", hero).transform();
    eng::GameObject& ultimate = CreateObject("Ultimate", hero);
    // Off at first, so that the test can see PlayUltimateParticle switch it on; the feet below are
    // kept from playing by themselves for the same reason.
    ultimate.SetActive(false);
    host->ultimate = &ultimate;
    for (int i = 0; i < 2; ++i) {
      auto& feet = CreateObject(i ? "FootR" : "FootL", hero).AddComponent<eng::ParticleSystem>();
      feet.SetPlayOnAwake(false);
      host->feet[i] = &feet;
    }
  }
  // Kept out of SetUp so that a test can first add a camera or remove the host. The templates are
  // filled in before the next step, in which the trails are made. A second call adds another
  // manager to the same hero, and vfx then points to the new one.
  VFXManager& AddManager() {
    vfx = &hero->AddComponent<VFXManager>();
    vfx->handTrail = eng::Templates::Find(world(), "HandTrail");
    vfx->pointJumpParticle = eng::Templates::Find(world(), "SparksA");
    vfx->specialParticle = eng::Templates::Find(world(), "SparksB");
    vfx->normalComboHits = {eng::Templates::Find(world(), "SparksA")};
    return *vfx;
  }
  std::vector<eng::TrailRenderer*> Trails() {
    std::vector<eng::TrailRenderer*> out;
    for (const auto& t : vfx->handTrails()) {
      // A reference whose object is gone is skipped, so this list can be shorter than
      // handTrails().
      if (t.Get()) out.push_back(t.Get()->GetComponent<eng::TrailRenderer>());
    }
    return out;
  }

  eng::GameObject* hero = nullptr;
  TestHeroHost* host = nullptr;
  VFXManager* vfx = nullptr;
};

TEST_F(VfxManagerTest, TrailsSitOnTheHandsRightFirstAndGlowStrictlyAboveEighty) {
  AddManager();
  Step();
  ASSERT_EQ(vfx->handTrails().size(), 2u);
  // The right hand comes first in the manager's list although it is bone 1 in the host.
  EXPECT_EQ(vfx->handTrails()[0].Get()->transform().parent(), host->bones[1].Get());
  EXPECT_EQ(vfx->handTrails()[1].Get()->transform().parent(), host->bones[0].Get());
  struct Case {
    float speed;
    bool emitting;
  };
  // The limit itself is not enough: at exactly 80 the trails stay dark, and at 80.01 they glow.
  for (const Case& c : {Case{0, false}, Case{80, false}, Case{80.01f, true}, Case{200, true}}) {
    host->velocity = {0, 0, c.speed};
    Step();
    for (eng::TrailRenderer* trail : Trails()) EXPECT_EQ(trail->emitting(), c.emitting) << c.speed;
  }
}

TEST_F(VfxManagerTest, UpdatingTheTrailsTwiceLeavesExactlyTwo) {
  AddManager();
  Step();
  vfx->UpdateHandTrail();
  vfx->UpdateHandTrail();
  Step();
  std::vector<eng::TrailRenderer*> all;
  // Counts the trails under the hero, inactive ones included, rather than trusting the manager's
  // list. If each update left the old pair behind there would be six.
  hero->GetComponentsInChildren(all, true);
  EXPECT_EQ(all.size(), 2u);
  EXPECT_EQ(Trails().size(), 2u);
}

TEST_F(VfxManagerTest, TheFrameReactivatesTrailsSwitchedOff) {
  AddManager();
  Step();
  // The manager switches its trails back on every frame, so hiding one with SetActive lasts only
  // until the next step. Whether a trail is seen depends on its emission.
  vfx->handTrails()[0].Get()->SetActive(false);
  Step();
  EXPECT_TRUE(vfx->handTrails()[0].Get()->activeSelf());
}

TEST_F(VfxManagerTest, SpeedLinesComeFromTheMainCameraWhenItHasThem) {
  eng::GameObject& cameraObject = CreateObject("Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<eng::Camera>();
  AddManager();
  Step();
  vfx->SetSpeedParticle(true);  // no particle system under the camera: nothing happens
  EXPECT_EQ(vfx->speedParticle(), nullptr);

  auto& lines = CreateObject("SpeedLines", &cameraObject).AddComponent<eng::ParticleSystem>();
  lines.SetPlayOnAwake(false);
  // The first manager started while the camera had no particle system and found none. This one
  // starts with the lines in place beneath the camera and picks them up.
  VFXManager& second = AddManager();
  Step();
  ASSERT_EQ(second.speedParticle(), &lines);
  second.SetSpeedParticle(true);
  EXPECT_TRUE(lines.isPlaying());
  second.SetSpeedParticle(false);
  EXPECT_FALSE(lines.isPlaying());
}

TEST_F(VfxManagerTest, ModelEffectsSwitchOnAndOff) {
  AddManager();
  eng::GameObject& alertObject = CreateObject("Alert", hero);
  vfx->alertPaticle = &alertObject.AddComponent<eng::ParticleSystem>();
  Step();
  vfx->PlayUltimateParticle(true);
  EXPECT_TRUE(host->ultimate.Get()->activeSelf());
  vfx->PlayUltimateParticle(false);
  EXPECT_FALSE(host->ultimate.Get()->activeSelf());
  // Off is tried first because the alert object was created active. The alert and ultimate effects
  // are switched as whole objects, while the feet effects are started and stopped as particle
  // systems.
  vfx->PlayAlertParticle(false);
  EXPECT_FALSE(alertObject.activeSelf());
  vfx->PlayAlertParticle(true);
  EXPECT_TRUE(alertObject.activeSelf());
  vfx->PlayFeetPullCarEffect(true);
  EXPECT_TRUE(host->feet[0].Get()->isPlaying() && host->feet[1].Get()->isPlaying());
  vfx->PlayFeetPullCarEffect(false);
  EXPECT_FALSE(host->feet[0].Get()->isPlaying() || host->feet[1].Get()->isPlaying());
}

TEST_F(VfxManagerTest, BurstsAppearWhereAskedWithoutRotation) {
  AddManager();
  Step();
  eng::GameObject* jump = vfx->SpawnPointJump({1, 2, 3});
  eng::GameObject* special = vfx->SpawnSpecial({4, 5, 6});
  // The hit burst comes from the normalComboHits list, which holds a single template here. Once
  // the list is empty the call returns null, so callers must be ready for that.
  eng::GameObject* hit = vfx->SpawnHitParticle({7, 8, 9});
  ASSERT_TRUE(jump && special && hit);
  EXPECT_EQ(jump->name(), "SparksA");
  EXPECT_EQ(special->name(), "SparksB");
  EXPECT_EQ(hit->transform().position(), eng::Vec3(7, 8, 9));
  EXPECT_EQ(jump->transform().rotation(), eng::Quat::identity);
  vfx->normalComboHits.clear();
  EXPECT_EQ(vfx->SpawnHitParticle({0, 0, 0}), nullptr);
}

TEST_F(VfxManagerTest, TheSpecialBurstKeepsTheTurnOfItsTemplate) {
  AddManager();
  Step();
  vfx->specialParticle = eng::Templates::Find(world(), "TurnedBurst");
  eng::GameObject* special = vfx->SpawnSpecial({4, 5, 6});
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special->transform().position(), eng::Vec3(4, 5, 6));
  // The special burst takes the template's own rotation, here -90 degrees about X, while the point
  // jump further down drops the same turn. The two spawn calls are therefore not interchangeable
  // for a template that relies on its rotation.
  EXPECT_EQ(special->transform().rotation(), eng::Quat::Euler(-90, 0, 0));
  // The point-jump burst is still placed unturned.
  vfx->pointJumpParticle = eng::Templates::Find(world(), "TurnedBurst");
  EXPECT_EQ(vfx->SpawnPointJump({0, 0, 0})->transform().rotation(), eng::Quat::identity);
}

TEST_F(VfxManagerTest, WithoutAPlayerHostNothingIsMadeAndNothingCrashes) {
  // Removed before the manager is added, so the manager never finds a host. Each later call must
  // do nothing, and UpdateHandTrail must not make trails without bones to hang them on.
  world().DestroyImmediate(*host);
  AddManager();
  Step(2);
  EXPECT_TRUE(vfx->handTrails().empty());
  vfx->UpdateHandTrail();
  vfx->PlayUltimateParticle(true);
  vfx->PlayFeetPullCarEffect(true);
  vfx->PlayAlertParticle(true);
  vfx->SetSpeedParticle(true);
  Step();
  EXPECT_TRUE(vfx->handTrails().empty());
}

TEST_F(VfxManagerTest, AHostRemovedLaterIsNoLongerAsked) {
  AddManager();
  host->velocity = {0, 100, 0};
  Step();
  ASSERT_EQ(Trails().size(), 2u);
  // From here on the fixture's host pointer is stale and the test must not use it. The trails are
  // reached through the manager, which keeps both of them but has no speed to read and so stops
  // their emission.
  world().DestroyImmediate(*host);
  Step();  // the trails stop glowing rather than reading a destroyed host
  for (eng::TrailRenderer* trail : Trails()) EXPECT_FALSE(trail->emitting());
  vfx->PlayUltimateParticle(true);
}

}  // namespace
}  // namespace game::test
