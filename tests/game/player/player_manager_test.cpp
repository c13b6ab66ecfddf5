/*
 * Runs PlayerManager with a full hero: state machine, health, three models with skins and a probe
 * in place of the spawner and particles. Most tests begin with a Step(), which starts the manager
 * and shows the stored model, then change a skin, send a hit or alter the save and check what
 * reached the other components. Whatever the start reads, such as prefs, save data and scene
 * references, must therefore be in place before that first Step(). The recurring rule is that a
 * skin change happens in full or not at all.
 */
#include "game/player/player/player_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/effects/player_vfx.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_respawner.h"
#include "game/player/states/locomotion.h"
#include "tests/game/player_rig/player_rig.h"

namespace game::test {
namespace {

// Gives the tests a state that counts as locomotion, which an unforced skin change needs.
class TestLocomotion : public Journaled<Locomotion> {
  SF_TYPE(TestLocomotion)
};

// Stands in for the spawner and the player's particles.
class SceneProbe : public eng::Component,
                   public IPlayerSource,
                   public IPlayerRespawner,
                   public IPlayerVfx {
  SF_TYPE(SceneProbe)

  void RespawnPlayer(eng::Transform& at, bool withEffect) override {
    (void)at;
    (void)withEffect;
    // The count shows whether a respawn was asked for. The state change imitates what a respawn
    // leaves behind, a hero back on its feet, so that a forced skin change can go on from a
    // locomotion state.
    ++respawns;
    if (machine && walkState) machine->ChangeState(walkState);
  }
  // Kept so that a test can compare it with the shown model's head object; the probe does not own
  // it.
  void SetAlertParticle(eng::GameObject* headVfx) override { alert = headVfx; }
  void PlayAlertParticle(bool on) override { alertOn = on; }
  void UpdateHandTrail() override {}
  ILivePlayer* LivePlayer() override { return nullptr; }  // the rig's hero was not spawned

  StateMachineController* machine = nullptr;
  PlayerStateBase* walkState = nullptr;
  int respawns = 0;
  eng::GameObject* alert = nullptr;
  bool alertOn = false;
};

class PlayerManagerTest : public PlayerRigFixture {
 protected:
  void SetUp() override {
    // Prefs are cleared first, so a hero index stored by an earlier test can't decide which model
    // is shown at the start.
    eng::Prefs::DeleteAll(world());
    SetFrameDelta(0.02f);
    eng::GameObject& scene = CreateObject("scene");
    refs = &scene.AddComponent<SceneReferences>();
    probe = &scene.AddComponent<SceneProbe>();
    input = &scene.AddComponent<InputManager>();
    // One probe fills several roles: it is the spawner here and the effects manager of the state
    // machine below.
    refs->playerSpawner = probe;
    BuildHero();
    running = &AddState<TestLocomotion>("running");
    probe->machine = fsm;
    probe->walkState = running;
    fsm->vfxManager = probe;
    fsm->modelTransform = &CreateObject("model", root).transform();
    data = &root->AddComponent<PlayerData>();
    // Skin i adds 10 * i health and i power, so skin 0 changes nothing and any wrong index shows
    // up in the numbers. The fixture owns the skins and the models hold plain pointers to them;
    // unique_ptr keeps those addresses valid while the vector grows.
    for (int i = 0; i < 3; ++i) {
      skins.push_back(std::make_unique<Skin>());
      skins.back()->healthBonus = 10 * i;
      skins.back()->powerBonus = i;
      eng::GameObject& m = CreateObject("model" + std::to_string(i), root);
      // All models start hidden, so one that is active after the start was shown by the manager.
      m.SetActive(false);
      PlayerModel& model = m.AddComponent<PlayerModel>();
      model.skinData = skins.back().get();
      model.headVFX = &CreateObject("head", &m);
      data->models.emplace_back(&model);
    }
    pm = &root->AddComponent<PlayerManager>();
    pm->fsm = fsm;
    pm->playerData = data;
    pm->baseHealth = 100;
    // No health per level, which keeps the level out of the expected maximum; the level-up test
    // sets its own value.
    pm->healthLvlUp = 0;
    fsm->currentState = running;
  }
  void TearDown() override { PlayerRigFixture::TearDown(); }
  PlayerModel& Model(int i) { return *data->models[static_cast<std::size_t>(i)]; }

  SceneReferences* refs = nullptr;
  SceneProbe* probe = nullptr;
  InputManager* input = nullptr;
  PlayerData* data = nullptr;
  PlayerManager* pm = nullptr;
  TestLocomotion* running = nullptr;
  std::vector<std::unique_ptr<Skin>> skins;
};

class StoredHeroTest : public PlayerManagerTest,
                       public ::testing::WithParamInterface<std::tuple<int, bool, int>> {};

// The stored index, whether its skin is unlocked, the model shown (and written back).
TEST_P(StoredHeroTest, StartShowsTheStoredHeroOnlyWhenItsSkinIsUnlocked) {
  // The stored index, the save and the unlock are all set before Step(), because the choice is
  // made when the manager starts.
  const auto [stored, unlocked, shown] = GetParam();
  auto& save = CreateObject("save").AddComponent<UserData>();
  refs->userData = &save;
  eng::Prefs::SetInt(world(), "SelectedHero", stored);
  skins[2]->skinName = "test_skin_2";
  if (unlocked) skins[2]->UnlockSkin(world(), /*free=*/true);
  Step();
  EXPECT_EQ(data->selectedModelIndex, shown);
  // The fallback of -1 matches none of the expected indices, so a value that was never written
  // can't pass.
  EXPECT_EQ(eng::Prefs::GetInt(world(), "SelectedHero", -1), shown);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Model(i).gameObject().activeSelf(), i == shown) << i;
  EXPECT_EQ(probe->alert, Model(shown).headVFX.Get());
  // The bonus of the model really shown applies: 120 for index 2, but 100 after falling back to 0.
  EXPECT_EQ(health->maxHealth, 100 + 10 * shown);
}

// Index 2 is valid and depends on the unlock alone. 7 and -3 are out of range, and they fall back
// to 0 although skin 2 is unlocked.
INSTANTIATE_TEST_SUITE_P(Cases, StoredHeroTest,
                         ::testing::Values(std::tuple{2, false, 0}, std::tuple{2, true, 2},
                                           std::tuple{7, true, 0}, std::tuple{-3, true, 0}));

// originalMaxHealth keeps the plain 100, while maxHealth is rebuilt as 100 + 20. Building on the
// old maximum instead would let the bonuses pile up with each change.
TEST_F(PlayerManagerTest, ChangingSkinRefillsHealthWithTheNewBonus) {
  Step();
  health->health = 5;
  EXPECT_TRUE(pm->ChangeSkin(2));
  EXPECT_EQ(health->originalMaxHealth, 100);
  EXPECT_EQ(health->maxHealth, 120);
  EXPECT_EQ(health->health, 120);
  EXPECT_EQ(pm->damage, 1 + 2);
  EXPECT_TRUE(Model(2).gameObject().activeSelf());
  EXPECT_FALSE(Model(0).gameObject().activeSelf());
  // The overload for a skin has to find the model that wears it; a skin no model wears is refused.
  EXPECT_TRUE(pm->ChangeSkin(skins[1].get()));
  EXPECT_EQ(data->selectedModelIndex, 1);
  Skin stranger;
  EXPECT_FALSE(pm->ChangeSkin(&stranger));
  // There are three models, so 3 is the first index past the end.
  EXPECT_FALSE(pm->ChangeSkin(3));
  EXPECT_FALSE(pm->ChangeSkin(-1));
}

TEST_F(PlayerManagerTest, OutsideLocomotionOnlyAForcedChangeGoesThroughAfterARespawn) {
  Step();
  // Outside locomotion an unforced change is refused without side effects. With force the manager
  // asks for a respawn, the probe puts the machine back into running, and then the new model is
  // shown.
  fsm->ChangeState(glide);  // not a locomotion state
  EXPECT_FALSE(pm->ChangeSkin(1));
  EXPECT_EQ(probe->respawns, 0);
  EXPECT_EQ(data->selectedModelIndex, 0);
  EXPECT_TRUE(pm->ChangeSkin(1, /*force=*/true));
  EXPECT_EQ(probe->respawns, 1);
  EXPECT_EQ(fsm->GetCurrentState(), running);
  EXPECT_EQ(data->selectedModelIndex, 1);
}

TEST_F(PlayerManagerTest, NextSkinIsRefusedWhileWalkingOrIdleAndWrapsAround) {
  Step();
  // The casts are needed because a braced list in a range-for must have a single element type.
  for (PlayerStateBase* s :
       {static_cast<PlayerStateBase*>(walk), static_cast<PlayerStateBase*>(idle)}) {
    fsm->ChangeState(s);
    EXPECT_FALSE(pm->ChangeNextSkin());
  }
  fsm->ChangeState(running);
  health->health = 7;
  // Three calls go from 0 through 1 and 2 and back to 0.
  for (int expected : {1, 2, 0}) {
    EXPECT_TRUE(pm->ChangeNextSkin());
    EXPECT_EQ(data->selectedModelIndex, expected);
  }
  // ChangeSkin would have refilled it to 110 at skin 1, so this shows that the next-skin path
  // leaves health alone.
  EXPECT_EQ(health->health, 7);  // the stats are not recomputed
}

// Cutscenes show the phone of the model now worn: it follows a skin change, and a model without
// a phone shows none.
TEST_F(PlayerManagerTest, TheHeroPhoneIsTheWornModelsOwn) {
  eng::GameObject& phone0 = CreateObject("phone0", &Model(0).gameObject());
  eng::GameObject& phone1 = CreateObject("phone1", &Model(1).gameObject());
  Model(0).phone = &phone0;
  Model(1).phone = &phone1;
  Step();
  // Read through the interface, as a user who knows nothing of PlayerData would.
  const IHeroPhone& hero = *data;
  fsm->ChangeState(running);
  data->SelectModel(0);
  EXPECT_EQ(hero.SelectedPhone(), &phone0);
  ASSERT_TRUE(pm->ChangeNextSkin());
  EXPECT_EQ(hero.SelectedPhone(), &phone1);
  // Moves on to model 2, which was given no phone; the phone of model 1 must not linger.
  ASSERT_TRUE(pm->ChangeNextSkin());
  EXPECT_EQ(hero.SelectedPhone(), nullptr);
}

// The manager keeps the last level it saw and compares it with the save; only a difference refills
// health. Skin 0 adds nothing, so the new maximum is 100 plus 10 per level, for example 110 at
// level 1.
TEST_F(PlayerManagerTest, ALevelUpRefillsHealth) {
  auto& save = CreateObject("save").AddComponent<UserData>();
  refs->userData = &save;
  pm->healthLvlUp = 10;
  Step();
  health->health = 3;
  Step();
  EXPECT_EQ(pm->level, save.level());
  EXPECT_EQ(health->health, 3);  // no change, no refill
  pm->level = save.level() - 1;  // as if the save data had just levelled up
  Step();
  EXPECT_EQ(health->health, 100 + 10 * save.level());
}

// Alerts are counted, not kept as a set of enemies: two raise the count to 2, the first stand-down
// leaves 1 and the particle stays on, and the second brings it to 0. A caller must therefore pair
// each true with one false.
TEST_F(PlayerManagerTest, AnEnemyThatAlertsTwiceMustStandDownTwice) {
  Step();
  Damageble& enemy = CreateObject("enemy").AddComponent<Damageble>();
  pm->AlertAttack(enemy, true);
  pm->AlertAttack(enemy, true);
  Step();
  EXPECT_TRUE(probe->alertOn);
  pm->AlertAttack(enemy, false);
  Step();
  EXPECT_TRUE(probe->alertOn);
  pm->AlertAttack(enemy, false);
  Step();
  EXPECT_FALSE(probe->alertOn);
}

TEST_F(PlayerManagerTest, HitsGoToTheStateMachine) {
  Step();
  // The flag belongs to the current state, so the answer has to come from there: the manager
  // passes the hit on and returns the state machine's verdict. The accepted slight hit ends in
  // stagger.
  running->isInvulnerable = true;
  EXPECT_FALSE(pm->Hit(MakeHit(nullptr, nullptr, 10, KnockBackType::Slight)));
  running->isInvulnerable = false;
  EXPECT_TRUE(pm->Hit(MakeHit(nullptr, nullptr, 10, KnockBackType::Slight)));
  EXPECT_EQ(fsm->GetCurrentState(), stagger);
}

TEST_F(PlayerManagerTest, EveryFrameTheHubHearsWhereThePlayerIs) {
  AchievementObserver& hub = CreateObject("hub").AddComponent<AchievementObserver>();
  refs->achievementObserver = &hub;
  std::vector<eng::Vec3> heard;
  hub.onPlayerMove += [&](const eng::Vec3& at) { heard.push_back(at); };
  fsm->transform().SetPosition({3, 4, 5});
  Step(2);
  // One report per frame, so two frames give exactly two; the ASSERT also guards back() against an
  // empty list.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard.back(), (eng::Vec3{3, 4, 5}));
}

// A refused change changes nothing: no respawn, no new model, no health refilled.
TEST_F(PlayerManagerTest, AForcedChangeChecksTheIndexFirstAndNeverRevivesTheDead) {
  struct Case {
    const char* name;
    // A pointer to a fixture member, because the table is built without naming a particular
    // object; it is resolved through this in the loop.
    TestHitState* PlayerRigFixture::*state;  // null: the glide, outside locomotion
    int index;
    float healthBefore;
  };
  // The first row has a living hero but an index past the end, the second a valid index but no
  // health. In both, force alone would otherwise be enough to trigger a respawn.
  const Case cases[] = {{"no such model, while gliding", nullptr, 3, 50},
                        {"a dead hero", &PlayerRigFixture::dead, 1, 0}};
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerStateBase* state = c.state ? static_cast<PlayerStateBase*>(this->*c.state) : glide;
    fsm->ChangeState(state);
    health->health = c.healthBefore;
    EXPECT_FALSE(pm->ChangeSkin(c.index, /*force=*/true));
    // The probe's count is not reset between rows, so 0 here covers the earlier row as well.
    EXPECT_EQ(probe->respawns, 0);
    EXPECT_EQ(fsm->GetCurrentState(), state);
    EXPECT_EQ(data->selectedModelIndex, 0);
    EXPECT_EQ(health->health, c.healthBefore);
  }
}

// The turn lifts only the block it set: one that was there before stays, and one lifted while
// it turned is not put back.
TEST_F(PlayerManagerTest, ForcedTurnLiftsOnlyTheInputBlockItSet) {
  struct Case {
    const char* name;
    bool blockedBefore;
    bool liftedMeanwhile;
    bool blockedAfter;
  };
  const std::vector<Case> cases = {{"input was on", false, false, false},
                                   {"a cutscene had blocked it", true, false, true},
                                   {"the cutscene ended during the turn", true, true, false}};
  Step();
  eng::GameObject& mark = CreateObject("mark");
  // The mark is 5 up, so a turn straight at it would tilt the model; the height has to be dropped
  // from the direction.
  mark.transform().SetPosition({10, 5, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input->disableInput = c.blockedBefore;
    pm->ForcePlayerRotate(mark.transform());
    // The block is in place as soon as the call returns, with no frame in between.
    EXPECT_TRUE(input->disableInput);
    // 0.2 s falls within the turn and 0.5 s after its end, so a lift made between the two waits
    // happens while the turn is still under way.
    StepSeconds(0.2f);
    if (c.liftedMeanwhile) input->disableInput = false;
    StepSeconds(0.3f);
    EXPECT_EQ(input->disableInput, c.blockedAfter);
    const eng::Vec3 f = fsm->modelTransform->forward();
    EXPECT_NEAR(f.x, 1, 1e-3f);  // turned level, toward +x
    EXPECT_NEAR(f.y, 0, 1e-3f);
  }
}

TEST_F(PlayerManagerTest, TheEffectsReadTheDrivenRigAndTheShownModel) {
  using Side = IHeroEffectsHost::Side;
  Step();
  // Model 0 has no animator and the machine no animation player yet, so the answer must be null
  // rather than a failure.
  EXPECT_EQ(pm->HandBone(Side::Left), nullptr);  // no rig driven yet
  eng::Animator& rig = Model(1).gameObject().AddComponent<eng::Animator>();
  // The bone is an ordinary child object, recognised by its name.
  eng::Transform& hand = CreateObject("RightHand", &Model(1).gameObject()).transform();
  Model(1).animator = &rig;
  Model(1).ultimateEffect = &CreateObject("ultimate", &Model(1).gameObject());
  auto& player = root->AddComponent<eng::AnimationPlayer>();
  fsm->animPlayer = &player;
  // The change of skin is what hands the new model's animator to the animation player, so both
  // must be set before it.
  ASSERT_TRUE(pm->ChangeSkin(1));
  EXPECT_EQ(player.animator(), &rig);
  EXPECT_EQ(pm->HandBone(Side::Right), &hand);
  EXPECT_EQ(pm->UltimateEffect(), Model(1).ultimateEffect.Get());
  // No foot effect was assigned to this model, so null is the right answer.
  EXPECT_EQ(pm->FeetEffect(Side::Left), nullptr);
  auto& body = root->AddComponent<eng::Rigidbody>();
  body.SetVelocity({1, 2, 3});
  EXPECT_EQ(pm->BodyVelocity(), (eng::Vec3{1, 2, 3}));
}

// Die() is called without a frame before it, so raising the event must not depend on the manager
// having started.
TEST_F(PlayerManagerTest, DieRaisesPlayerDead) {
  int raised = 0;
  pm->playerDead.Add([&raised] { ++raised; });
  pm->Die();
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::TestLocomotion, "Test.HeroLocomotion", SF_BASES(game::Locomotion));
// As base only eng::Component is listed; the probe's interfaces are reached through plain C++
// pointers, as in SetUp.
SF_REGISTER(game::test::SceneProbe, "Test.HeroSceneProbe", SF_BASES(eng::Component));
