/*
 * Checks what the hero's state machine does with a hit, a grab or contact with water: whether it
 * accepts it, what health it costs and which state follows. HitHandlingTest builds the hero in
 * idle, and WaterTest adds a pool, a body and a skill on top of that. Probe components take the
 * places of the effects manager and the combat hub and record what they are asked. Tables reuse
 * one hero for all their cases, so each loop first sets again what its cases depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/city/water.h"
#include "game/foundation/effects/effects_manager.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/states/combat_hub.h"
#include "game/player/states/zip_entry_state.h"
#include "tests/game/player_rig/player_rig.h"

namespace game::test {
namespace {

class HitHandlingTest : public PlayerRigFixture {
 protected:
  void SetUp() override {
    BuildHero();
    fsm->currentState = idle;
    Step();
    // Building the hero and the first step may leave entries, so the journal is emptied for tests
    // that later expect it to be empty.
    journal.clear();
  }
  // The hero is both source and target, which is enough where no test looks at who struck. The
  // grab test builds its own hits because the grabber matters there.
  HitInfoPtr Hit(int damage, KnockBackType kind) {
    return MakeHit(&root->transform(), &root->transform(), damage, kind);
  }
};

// The scene's effects manager, noting where it is asked for sparks.
class SparkProbe : public EffectsManager {
  SF_TYPE(SparkProbe)
  void ShowHitSpark(const eng::Vec3& position) override { sparks.push_back(position); }
  std::vector<eng::Vec3> sparks;
};

// A combat hub that counts combo resets and hands out the two victim states a test has set.
// Everything else answers null or false, so a path that asks for another state gets none.
class HubProbe : public eng::Component, public ICombatHub {
  SF_TYPE(HubProbe)
  void ResetCombo() override { ++comboResets; }
  GrabVictimState* ZavozGrabVictim() override { return zavoz; }
  GrabVictimState* ZedavOdiGrabVictim() override { return cat; }
  PlayerStateBase* BeginCombo() override { return nullptr; }
  PlayerStateBase* SpecialState() override { return nullptr; }
  bool SpecialAllowedInAir() override { return false; }
  PlayerStateBase* GadgetStateFor(bool) override { return nullptr; }
  PlayerStateBase* ThrowSpinState() override { return nullptr; }
  PlayerStateBase* DodgeState() override { return nullptr; }
  PlayerStateBase* IdleState() override { return nullptr; }
  PlayerStateBase* IdleStateLow() override { return nullptr; }
  bool HasTarget() override { return false; }
  int comboResets = 0;
  GrabVictimState* zavoz = nullptr;
  GrabVictimState* cat = nullptr;
};

// Names the outcome of a case, since the state objects exist only once the fixture has built the
// hero. Idle is for the current state and Nobody for the handed hit.
enum class Who { Idle, Stagger, KnockDown, Dead, Nobody };

TEST_F(HitHandlingTest, StaggerTable) {
  struct Case {
    const char* name;
    KnockBackType kind;
    int damage;
    bool canBeStaggered;
    Who current;   // expected afterwards
    bool layered;  // the layered reaction started
    Who handed;    // the reaction state given the hit
  };
  // A kind of None costs health without a reaction. When canBeStaggered is false, Medium plays
  // only on the layer and Strong still knocks down. A hit that empties the health leads to the
  // dead state whatever its kind, and then no layer starts.
  const std::vector<Case> cases = {
      {"none only hurts", KnockBackType::None, 10, true, Who::Idle, false, Who::Nobody},
      {"slight staggers", KnockBackType::Slight, 10, true, Who::Stagger, false, Who::Stagger},
      {"electrocuted staggers", KnockBackType::Electrocuted, 10, true, Who::Stagger, false,
       Who::Stagger},
      {"medium on a steady state layers", KnockBackType::Medium, 10, false, Who::Idle, true,
       Who::Nobody},
      {"strong knocks down a steady state", KnockBackType::Strong, 10, false, Who::KnockDown, false,
       Who::KnockDown},
      {"a lethal none kills", KnockBackType::None, 100, true, Who::Dead, false, Who::Dead},
      {"a lethal medium kills a steady state", KnockBackType::Medium, 150, false, Who::Dead, false,
       Who::Dead},
  };
  // Idle and Nobody both give null here, so the loop below handles Idle by itself.
  auto state = [this](Who w) -> HitReactionState* {
    switch (w) {
      case Who::Stagger:
        return stagger;
      case Who::KnockDown:
        return knockDown;
      case Who::Dead:
        return dead;
      default:
        return nullptr;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case may have left a layer running or the hero dead, so layer, state and health
    // are all put back before the next hit.
    fsm->ChangeLayerState(nullptr);
    fsm->ChangeState(idle);
    health->health = 100;
    idle->canBeStaggered = c.canBeStaggered;
    // Hits kept from an earlier case would hide a wrong hand-over, so all three are dropped first.
    for (Who w : {Who::Stagger, Who::KnockDown, Who::Dead}) state(w)->hitInfo.reset();
    const HitInfoPtr h = Hit(c.damage, c.kind);
    EXPECT_TRUE(fsm->Stagger(h));
    // Health stops at zero: a hit of 150 on 100 leaves 0, not -50.
    EXPECT_EQ(health->health, std::max(0, 100 - c.damage));
    PlayerStateBase* expected = idle;
    if (c.current != Who::Idle) expected = state(c.current);
    EXPECT_EQ(fsm->GetCurrentState(), expected);
    EXPECT_EQ(fsm->layerState.Get(), c.layered ? staggerLayered : nullptr);
    for (Who w : {Who::Stagger, Who::KnockDown, Who::Dead}) {
      // Compares pointers, so the reaction must hold this very hit and not a copy, and the other
      // two must hold none.
      EXPECT_EQ(state(w)->hitInfo, w == c.handed ? h : nullptr);
    }
  }
}

TEST_F(HitHandlingTest, InvulnerableStatesRefuseHits) {
  struct Case {
    const char* name;
    bool currentInvulnerable;
    bool layerInvulnerable;
    bool stagger;  // expected results
    bool grab;
    bool hit;
  };
  // An invulnerable current state refuses all three calls. An invulnerable layer refuses only
  // Stagger, so the grab and the plain Hit each take 10 and leave 80.
  const std::vector<Case> cases = {
      {"invulnerable current", true, false, false, false, false},
      {"invulnerable layer blocks only the ordinary hit", false, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fsm->ChangeState(idle);
    fsm->ChangeLayerState(staggerLayered);
    idle->isInvulnerable = c.currentInvulnerable;
    staggerLayered->isInvulnerable = c.layerInvulnerable;
    health->health = 100;
    EXPECT_EQ(fsm->Stagger(Hit(10, KnockBackType::Slight)), c.stagger);
    EXPECT_EQ(fsm->ZavozGrabbed(Hit(10, KnockBackType::None)), c.grab);
    // The accepted grab may have moved the hero to another state, so idle is restored before Hit
    // is tried and the final state check has a known start.
    fsm->ChangeState(idle);
    EXPECT_EQ(fsm->Hit(Hit(10, KnockBackType::Strong)), c.hit);
    const int taken = (c.stagger ? 10 : 0) + (c.grab ? 10 : 0) + (c.hit ? 10 : 0);
    EXPECT_EQ(health->health, 100 - taken);
    EXPECT_EQ(fsm->GetCurrentState(), idle);  // Hit plays no reaction
  }
}

// Once dead the hero takes nothing more: no second death hand-over, no grab out of the body, no
// damage, no combo reset. Either sign of death is enough: the dead state being current (even one
// whose data forgot to make it invulnerable), or the health at zero in whatever state.
TEST_F(HitHandlingTest, ADeadHeroRefusesEveryHitAndGrab) {
  auto* hub = &root->AddComponent<HubProbe>();
  // With both victim states supplied, an accepted grab would have somewhere to go, so a refusal
  // cannot be down to a hub with nothing to offer.
  hub->zavoz = &AddState<Journaled<GrabVictimState>>("zavozVictim");
  hub->cat = &AddState<Journaled<GrabVictimState>>("catVictim");
  fsm->combatManager = hub;
  struct Case {
    const char* name;
    bool inDeadState;
    int health;
  };
  const std::vector<Case> cases = {
      {"the dead state is current, health left over", true, 40},
      {"health is gone, another state current", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fsm->ChangeState(idle);
    if (c.inDeadState) fsm->ChangeState(dead);
    // Switched off so that the refusal has to come from the hero being dead, not from the
    // invulnerability check.
    dead->isInvulnerable = false;
    // Set after the state change and directly, so the second case has zero health while idle is
    // still current.
    health->health = c.health;
    dead->hitInfo.reset();
    hub->comboResets = 0;
    // Cleared after the setup changes of state, so that anything found later comes from the four
    // calls below.
    journal.clear();
    PlayerStateBase* before = fsm->GetCurrentState();
    // 5 is less than the 40 health left in the first case, so an accepted hit would show as 35
    // rather than be hidden by the floor at zero.
    EXPECT_FALSE(fsm->Stagger(Hit(5, KnockBackType::Strong)));
    EXPECT_FALSE(fsm->Hit(Hit(5, KnockBackType::None)));
    EXPECT_FALSE(fsm->ZavozGrabbed(Hit(5, KnockBackType::None)));
    EXPECT_FALSE(fsm->ZedavOdiGrabbed(Hit(5, KnockBackType::None)));
    EXPECT_EQ(fsm->GetCurrentState(), before);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(health->health, c.health);
    EXPECT_EQ(dead->hitInfo, nullptr);
    EXPECT_EQ(hub->comboResets, 0);
  }
}

TEST_F(HitHandlingTest, NoStateNoHit) {
  // With no current state there is nothing to ask about invulnerability, so hits and grabs are
  // refused and cost no health.
  fsm->currentState = nullptr;
  EXPECT_FALSE(fsm->Stagger(Hit(10, KnockBackType::Slight)));
  EXPECT_FALSE(fsm->ZedavOdiGrabbed(Hit(10, KnockBackType::None)));
  EXPECT_EQ(health->health, 100);
}

TEST_F(HitHandlingTest, EveryAcceptedHitSparksAtTheChestBone) {
  eng::GameObject& scene = CreateObject("scene");
  auto& refs = scene.AddComponent<SceneReferences>();
  auto& sparks = scene.AddComponent<SparkProbe>();
  refs.effectsManager = &sparks;
  eng::GameObject& rig = CreateObject("rig", root);
  // The spark position comes from the object named Chest below the animator's own object, reached
  // through fsm's animPlayer. Its height of 1.4 tells it apart from the hero's root.
  eng::GameObject& chest = CreateObject("Chest", &rig);
  chest.transform().SetPosition({0, 1.4f, 0});
  auto& player = root->AddComponent<eng::AnimationPlayer>();
  player.SetAnimator(&rig.AddComponent<eng::Animator>());
  fsm->animPlayer = &player;
  EXPECT_TRUE(fsm->Stagger(Hit(5, KnockBackType::None)));
  EXPECT_TRUE(fsm->ZavozGrabbed(Hit(5, KnockBackType::None)));
  EXPECT_TRUE(fsm->Hit(Hit(5, KnockBackType::None)));
  // The refused fourth hit must add neither a spark nor damage, so three sparks and 100 - 3 * 5 =
  // 85 health remain.
  idle->isInvulnerable = true;
  EXPECT_FALSE(fsm->Stagger(Hit(5, KnockBackType::None)));
  ASSERT_EQ(sparks.sparks.size(), 3u);
  EXPECT_EQ(sparks.sparks[0], (eng::Vec3{0, 1.4f, 0}));
  EXPECT_EQ(health->health, 85);
}

TEST_F(HitHandlingTest, GrabsHandTheHeroToTheBossesVictimStatesUnlessTheyKill) {
  auto& hub = root->AddComponent<HubProbe>();
  fsm->combatManager = &hub;
  hub.zavoz = &AddState<Journaled<GrabVictimState>>("zavozVictim");
  hub.cat = &AddState<Journaled<GrabVictimState>>("catVictim");
  eng::Transform& boss = CreateObject("boss").transform();
  // A grab of 0 damage is still accepted, and its Strong kind causes no knock-down: the victim
  // state is entered instead, holding the transform of whoever grabbed.
  EXPECT_TRUE(fsm->ZavozGrabbed(MakeHit(&boss, &root->transform(), 0, KnockBackType::Strong)));
  EXPECT_EQ(fsm->GetCurrentState(), hub.zavoz);
  EXPECT_EQ(hub.zavoz->grabberTransform.Get(), &boss);
  // A second grab is taken straight from the first victim state, without passing through idle.
  EXPECT_TRUE(fsm->ZedavOdiGrabbed(MakeHit(&boss, &root->transform(), 0, KnockBackType::None)));
  EXPECT_EQ(fsm->GetCurrentState(), hub.cat);
  // The 100 damage uses up all the health, so death goes before the victim state.
  EXPECT_TRUE(fsm->ZavozGrabbed(MakeHit(&boss, &root->transform(), 100, KnockBackType::None)));
  EXPECT_EQ(fsm->GetCurrentState(), dead);
  EXPECT_EQ(hub.comboResets, 0);
  // Both lines are needed, because a hero in the dead state or at zero health would refuse the
  // next hit.
  fsm->ChangeState(idle);
  health->health = 50;
  EXPECT_TRUE(fsm->Hit(Hit(10, KnockBackType::Strong)));
  // Of the calls here only the plain Hit resets the combo; the grabs before it left the count at
  // 0.
  EXPECT_EQ(hub.comboResets, 1);
  EXPECT_EQ(fsm->GetCurrentState(), idle);
}

class TestZipState : public Journaled<ZipEntryState> {
  SF_TYPE(TestZipState)
};

// Adds water to the hero setup. Tests call the trigger handlers themselves, so no physics contact
// is needed and each entry happens at a chosen speed.
class WaterTest : public HitHandlingTest {
 protected:
  void SetUp() override {
    // Comes first because the body and the skill below are attached to the hero it builds.
    HitHandlingTest::SetUp();
    eng::GameObject& scene = CreateObject("scene");
    refs = &scene.AddComponent<SceneReferences>();
    save = &scene.AddComponent<UserData>();
    refs->userData = save;
    // The fixture owns the skill; the state machine and the save get its raw address, so an
    // unlocked skill is the same object as the one asked for.
    skill = std::make_unique<Skill>();
    fsm->waterSkateSkillData = skill.get();
    body = &root->AddComponent<eng::Rigidbody>();
    // Without gravity the hero does not gain speed or sink by itself.
    body->SetUseGravity(false);
    eng::GameObject& pool = CreateObject("pool");
    // At height 0, so a hero's y above or below zero means above or below the surface.
    pool.transform().SetPosition({0, 0, 0});
    water = &pool.AddComponent<eng::BoxCollider>();
    water->SetIsTrigger(true);
    pool.AddComponent<Water>();
  }
  void Enter(float speed, bool hasSkill) {
    save->unlockedSkills.clear();
    if (hasSkill) save->unlockedSkills.push_back(skill.get());
    // The direction (0.6, 0, 0.8) has length 1, so the horizontal speed equals the argument: 25
    // gives (15, 0, 20).
    body->SetVelocity({speed * 0.6f, 0, speed * 0.8f});
    fsm->OnTriggerEnter(*water);
  }

  SceneReferences* refs = nullptr;
  UserData* save = nullptr;
  std::unique_ptr<Skill> skill;
  eng::Rigidbody* body = nullptr;
  eng::Collider* water = nullptr;
};

TEST_F(WaterTest, EntryTable) {
  struct Case {
    const char* name;
    float speed;
    bool hasSkill;
    bool skates;
  };
  // Skating needs both the skill and a speed above 25; at exactly 25 the hero swims. The last case
  // is the fastest and still swims for want of the skill.
  const std::vector<Case> cases = {
      {"slow with the skill swims", 10, true, false},
      {"exactly the threshold swims", 25, true, false},
      {"fast with the skill skates", 25.5f, true, true},
      {"fast without the skill swims", 40, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fsm->ChangeState(idle);
    Enter(c.speed, c.hasSkill);
    EXPECT_EQ(fsm->GetCurrentState(), c.skates ? static_cast<PlayerStateBase*>(waterSkating)
                                               : static_cast<PlayerStateBase*>(swimming));
    // Both water states share this base, which holds the transform of the water entered, so one
    // check serves either outcome.
    auto* entered = dynamic_cast<WaterEntryState*>(fsm->GetCurrentState());
    ASSERT_NE(entered, nullptr);
    EXPECT_EQ(entered->waterTransform.Get(), &water->transform());
    journal.clear();
    // Slow and without the skill, this entry alone would choose swimming, so an empty journal
    // shows that a skating hero keeps skating.
    Enter(0, false);  // a second volume changes nothing
    EXPECT_TRUE(journal.empty());
  }
}

TEST_F(WaterTest, ReactionsAndDeathAreNotWashedIntoSwimming) {
  fsm->Stagger(Hit(100, KnockBackType::Slight));
  ASSERT_EQ(fsm->GetCurrentState(), dead);
  // Fast and skilled, this would start skating from idle. The stay call below, with the hero under
  // the surface, tries the other way into the water.
  Enter(40, true);
  EXPECT_EQ(fsm->GetCurrentState(), dead);
  root->transform().SetPosition({0, -1, 0});
  fsm->OnTriggerStay(*water);
  EXPECT_EQ(fsm->GetCurrentState(), dead);
}

TEST_F(WaterTest, AZipCarriesTheHeroOverTheWaterToItsPoint) {
  TestZipState& zip = AddState<TestZipState>("zip");
  states->zip = &zip;
  // The zip must be current before the entry, since it is the current state that keeps the water
  // from taking over.
  fsm->ChangeState(&zip);
  Enter(40, true);
  EXPECT_EQ(fsm->GetCurrentState(), &zip);
  root->transform().SetPosition({0, -1, 0});
  fsm->OnTriggerStay(*water);
  EXPECT_EQ(fsm->GetCurrentState(), &zip);
}

TEST_F(WaterTest, SinkingBelowTheSurfaceStartsSwimmingUnlessGliding) {
  struct Case {
    const char* name;
    float height;
    bool gliding;
    bool swims;
  };
  const std::vector<Case> cases = {
      {"above the surface", 0.5f, false, false},
      {"below the surface", -0.5f, false, true},
      {"gliding below", -0.5f, true, false},
  };
  // OnTriggerStay is called without an entry first, so height and state alone decide. Each case
  // enters its own starting state, which also takes the hero out of swimming after the second.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerStateBase* from = c.gliding ? glide : idle;
    fsm->ChangeState(from);
    root->transform().SetPosition({0, c.height, 0});
    fsm->OnTriggerStay(*water);
    EXPECT_EQ(fsm->GetCurrentState(), c.swims ? static_cast<PlayerStateBase*>(swimming) : from);
  }
}

}  // namespace
}  // namespace game::test

// Each class here that carries SF_TYPE has its entry, outside the namespaces and with full names.
// The zip state lists ZipEntryState as its base, not the Journaled wrapper between them.
SF_REGISTER(game::test::TestZipState, "Test.HeroZipState", SF_BASES(game::ZipEntryState));
SF_REGISTER(game::test::HubProbe, "Test.HeroHubProbe", SF_BASES(eng::Component));
SF_REGISTER(game::test::SparkProbe, "Test.HeroSparkProbe", SF_BASES(game::EffectsManager));
