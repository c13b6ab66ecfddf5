/*
 * Builds the scene for the armed mob tests and reads back what happened in it. SetUp loads the
 * game's data, then makes the scene references and a hero with a rigged model, and steps once so
 * that they are running before a mob arrives. Tests then spawn mobs from templates, and count
 * bullets in the scene and sounds in the audio journal.
 */
#include "tests/game/enemies/armed_mob_fixture.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/data/data_setup.h"
#include "engine/data/templates.h"
#include "engine/math/quat.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_system.h"
#include "game/player/damage/health.h"
#include "game/player/projectiles/projectiles.h"

namespace game::test {

void ArmedMobFixture::SetUp() {
  // A fixed seed makes the random choices repeat from run to run.
  random().Seed(1);
  // The data goes in first, because the hero's layer and the mobs' templates are looked up by
  // name.
  eng::InstallData(world(), SF_TEST_DATA_DIR);
  world().Service<eng::PhysicsSystem>().LoadSettings(SF_TEST_DATA_DIR);
  eng::GameObject& scene = CreateObject("scene");
  auto& refs = scene.AddComponent<SceneReferences>();
  save = &scene.AddComponent<UserData>();
  refs.userData = save;

  eng::GameObject& h = CreateObject("hero");
  h.SetLayer(eng::LayerMask::NameToLayer(world(), "Player"));
  auto& box = h.AddComponent<eng::BoxCollider>();
  // The box is 2 high around y 1, so it reaches from the hero's position at his feet up to y 2.
  box.SetCenter({0, 1, 0});
  box.SetSize({0.8f, 2, 0.8f});
  h.AddComponent<Health>();
  hero = &h.AddComponent<TargetHero>();
  // Enough health to outlast the blows of 10 and 15 that the tests deal, set before the first
  // step.
  hero->overrideHealth = 1000;
  hero->groupID = 0;
  heroData = &h.AddComponent<PlayerData>();
  eng::GameObject& model = CreateObject("heroModel", &h);
  auto& rig = model.AddComponent<eng::Animator>();
  rig.SetRigHeight(1.8f);
  auto& worn = model.AddComponent<PlayerModel>();
  worn.animator = &rig;
  heroData->selectedModel = &worn;
  Step();
}

void ArmedMobFixture::TearDown() { WorldFixture::TearDown(); }

// The height is left out of the direction so that the mob stands upright: from {2, 0, 9} it looks
// along {-2, 0, -9}. The place must not be straight above or below the origin, which would leave
// no direction to look in.
EnemyFlexible& ArmedMobFixture::Spawn(const std::string& templateName, const eng::Vec3& at) {
  // Facing the hero at the origin.
  const eng::Quat facing = eng::Quat::LookRotation(eng::Vec3{0, 0, 0} - eng::Vec3{at.x, 0, at.z});
  eng::GameObject* o = eng::Templates::Instantiate(world(), templateName, at, facing);
  EXPECT_NE(o, nullptr) << templateName;
  return *o->GetComponent<EnemyFlexible>();
}

// The behaviour goes off before the first step, so its graph never gets to act. The mob has
// started on return, so fields that matter at the start must be set through Spawn instead.
EnemyFlexible& ArmedMobFixture::SpawnIdle(const std::string& templateName, const eng::Vec3& at) {
  EnemyFlexible& mob = Spawn(templateName, at);
  mob.GetComponent<eng::bt::BehaviourTreeOwner>()->SetEnabled(false);
  Step();
  return mob;
}

// Goes through each root of the active scene and its children. A shot can be marked removed while
// it is still found there, so those are left out.
int ArmedMobFixture::FlyingBullets() const {
  int n = 0;
  std::vector<Projectiles*> found;
  for (eng::GameObject* root : const_cast<ArmedMobFixture*>(this)->world().activeScene().roots()) {
    root->GetComponentsInChildren(found);
    for (const Projectiles* shot : found) n += shot->removed() ? 0 : 1;
  }
  return n;
}

// Counts over the whole journal, so a test after the sound of one action compares the counts
// before and after it.
int ArmedMobFixture::SoundsPlayed(const std::string& clip) const {
  int n = 0;
  for (const eng::AudioPlayRecord& r :
       const_cast<ArmedMobFixture*>(this)->world().Service<eng::AudioSystem>().journal()) {
    if (r.clip == clip) ++n;
  }
  return n;
}

// Read from the bone at the time of the call, so the answer moves with the hero.
eng::Vec3 ArmedMobFixture::HeroUpperChest() const {
  return heroData->selectedModel->animator->GetBoneTransform(eng::HumanBone::UpperChest)
      ->position();
}

}  // namespace game::test
SF_REGISTER(game::test::TargetHero, "Test.TargetHero", SF_BASES(game::Damageble));
