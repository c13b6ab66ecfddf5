// The armed mob's weapons: which model each kind shows and holds, what a shot carries and where
// it flies, where the aim line runs, and the sounds that muting silences.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/fx/line_renderer.h"
#include "game/enemies/armed/normal_mob_skin.h"
#include "game/enemies/armed/shooter.h"
#include "game/enemies/armed/weapon.h"
#include "game/foundation/components/weapon_setter.h"
#include "game/player/projectiles/projectiles.h"
#include "tests/game/enemies/armed_mob_fixture.h"

namespace game::test {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(const eng::Vec3& a, const eng::Vec3& b, float tolerance = kTolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Without a gun or a tip it gives a point far from the scene, so a comparison with a real position
// fails instead of following a null.
eng::Vec3 TipOf(const EnemyFlexible& mob) {
  const Weapon* gun = mob.shooter->CurrentWeapon();
  return gun && gun->guntip ? gun->guntip->position() : eng::Vec3{-999, -999, -999};
}

// 15 x 0.5 is 7.5 and gives 7, and -7.5 gives -7 rather than -8. Results beyond an int stop at its
// limits and NaN gives 0; C++ leaves a plain cast of such floats undefined, so they must be
// settled before the conversion.
TEST(ShotDamageTest, DamageTimesMultiplierTruncatesTowardZeroAndStaysInRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    int damage;
    float multiplier;
    int dealt;
  };
  const Case cases[] = {{15, 0.5f, 7},
                        {15, 1, 15},
                        {15, 0, 0},
                        {10, 0.29f, 2},
                        {15, -0.5f, -7},
                        {kMax, 2, kMax},
                        {kMax, -2, kMin},
                        {3, std::numeric_limits<float>::quiet_NaN(), 0},
                        {3, std::numeric_limits<float>::infinity(), kMax}};
  for (const Case& c : cases) {
    EXPECT_EQ(EnemyFlexible::ShotDamage(c.damage, c.multiplier), c.dealt)
        << c.damage << " x " << c.multiplier;
  }
}

class ArmedMobTest : public ArmedMobFixture {};

// One template serves all four kinds, so the model shown and held must follow from weaponType and
// not from the template.
TEST_F(ArmedMobTest, EachKindShowsItsOwnModelOnTheHandAndOnlyGunsAreHeld) {
  const WeaponType kinds[] = {WeaponType::Hand, WeaponType::Club, WeaponType::Pistol,
                              WeaponType::Rifle};
  for (const WeaponType kind : kinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    EnemyFlexible& mob = Spawn("MobPistol");
    mob.GetComponent<eng::bt::BehaviourTreeOwner>()->SetEnabled(false);
    // Set between the spawn and the first step, because the mob picks its model when it starts.
    mob.weaponType = kind;
    Step();
    const WeaponSetter& rack = *mob.weaponSetter;
    eng::Animator* body = SelectedBodyOf(mob);
    ASSERT_NE(body, nullptr);
    // The rack itself is moved under the right hand of the chosen body, and the models go with it.
    EXPECT_EQ(rack.transform().parent(), body->GetBoneTransform(eng::HumanBone::RightHand));
    for (std::size_t i = 0; i < rack.weapons.size(); ++i) {
      // The kind's number is its place in the rack, so exactly one model is active.
      EXPECT_EQ(rack.weapons[i]->activeSelf(), i == static_cast<std::size_t>(kind)) << i;
    }
    const NormalMobSkin* skin = body->GetComponent<NormalMobSkin>();
    ASSERT_NE(skin, nullptr);
    if (IsGun(kind)) {
      ASSERT_NE(skin->currentWeapon.Get(), nullptr);
      // The addresses are compared: the skin holds the rack's own model, not a second copy.
      EXPECT_EQ(&skin->currentWeapon->gameObject(),
                rack.weapons[static_cast<std::size_t>(kind)].Get());
    } else {
      EXPECT_EQ(skin->currentWeapon.Get(), nullptr);
      // A melee kind told to shoot fires nothing.
      mob.Shoot(hero->transform(), 1);
      EXPECT_EQ(FlyingBullets(), 0);
    }
    eng::World& w = world();
    // The mob is destroyed and a step taken before the next kind is spawned, so only one is in the
    // scene at a time.
    w.Destroy(mob.gameObject());
    Step();
  }
  // Covers all four kinds, including the melee ones that were told to shoot: that must be ignored
  // without an error in the log.
  EXPECT_EQ(log().Count(eng::LogLevel::Error), 0u);
}

// Follows one bullet from the gun to the hit it deals. Spawn is used rather than SpawnIdle because
// the damage has to be set before the mob starts.
TEST_F(ArmedMobTest, APistolShotCarriesTruncatedDamageFromTheTipToTheHerosPosition) {
  EnemyFlexible& mob = Spawn("MobPistol", {2, 0, 9});
  mob.GetComponent<eng::bt::BehaviourTreeOwner>()->SetEnabled(false);
  mob.overrideDamage = 15;
  Step();
  ASSERT_EQ(mob.damage, 15);
  // No step is taken between here and the position check, so the bullet must still be right at
  // this point.
  const eng::Vec3 tip = TipOf(mob);
  mob.Shoot(hero->transform(), 0.5f);
  ASSERT_EQ(FlyingBullets(), 1);
  Projectiles* shot = nullptr;
  std::vector<Projectiles*> found;
  // Just one bullet is in flight, as checked above, so whichever root yields one yields the right
  // one.
  for (eng::GameObject* root : world().activeScene().roots()) {
    root->GetComponentsInChildren(found);
    if (!found.empty()) shot = found.front();
  }
  ASSERT_NE(shot, nullptr);
  // 15 x 0.5 is 7.5, cut to 7; the hit below must carry the same number.
  EXPECT_EQ(shot->damage, 7);
  ExpectNear(shot->transform().position(), tip);
  // At the hero's own position (his feet), not his chest.
  ExpectNear(shot->direction(), (hero->transform().position() - tip).Normalized());
  EXPECT_EQ(shot->source(), &mob.transform());
  EXPECT_EQ(SoundsPlayed("MobGunShot"), 1);
  ASSERT_TRUE(RunUntil([&] { return !hero->hits.empty(); }, 60));
  ASSERT_EQ(hero->hits.size(), 1u);
  EXPECT_EQ(hero->hits[0].damage, 7);
  EXPECT_EQ(hero->hits[0].source.Get(), &mob.transform());
  EXPECT_EQ(hero->hits[0].knockBackType, KnockBackType::Slight);
}

// Follows the line through its whole life: hidden at first, shown and placed by an aim, moved
// along with the hero, and hidden again.
TEST_F(ArmedMobTest, TheAimLineRunsFromTheGunTipToTheHerosUpperChestUntilHidden) {
  EnemyFlexible& mob = SpawnIdle("MobRifle", {-3, 0, 7});
  eng::LineRenderer& line = *mob.shooter->aimLine;
  EXPECT_FALSE(line.gameObject().activeSelf()) << "hidden until an aim";
  mob.SetShooterVFX(true, &hero->transform());
  EXPECT_TRUE(mob.shooter->aiming);
  // The line's ends are compared after a step, when it has been placed for the current positions.
  Step();
  ASSERT_TRUE(line.gameObject().activeInHierarchy());
  ASSERT_EQ(line.positionCount(), 2);
  ExpectNear(line.GetPosition(0), TipOf(mob));
  ExpectNear(line.GetPosition(1), HeroUpperChest());
  // The hero's position is at y 0, so a line that ended there would be told apart from one to the
  // chest.
  EXPECT_GT(HeroUpperChest().y, 1) << "the chest, not the feet the shot flies at";
  // The line follows the hero as he moves.
  hero->transform().SetPosition({1, 0, 1});
  Step();
  // The chest is read again after the move, so a line left at the old place fails.
  ExpectNear(line.GetPosition(1), HeroUpperChest());
  mob.SetShooterVFX(false, nullptr);
  EXPECT_FALSE(mob.shooter->aiming);
  EXPECT_FALSE(line.gameObject().activeSelf());
}

// Neither target is the player. For an enemy the shot and the line agree on the upper chest. For a
// plain object they part: the shot aims at the world origin, the line ends at the object itself.
TEST_F(ArmedMobTest, ShotsAtOthersAimAtAnEnemysUpperChestOrTheWorldOrigin) {
  EnemyFlexible& mob = SpawnIdle("MobPistol", {0, 0, 8});
  EnemyFlexible& other = SpawnIdle("MobRifle", {6, 0, 8});
  const eng::Vec3 chest =
      SelectedBodyOf(other)->GetBoneTransform(eng::HumanBone::UpperChest)->position();
  ExpectNear(Weapon::AimPoint(other.transform()), chest);
  ExpectNear(Shooter::LineEnd(other.transform()), chest);
  eng::GameObject& post = CreateObject("post");
  post.transform().SetPosition({4, 1, 4});
  ExpectNear(Weapon::AimPoint(post.transform()), eng::Vec3::zero);
  ExpectNear(Shooter::LineEnd(post.transform()), {4, 1, 4});
  (void)mob;
}

// Both rounds make the same calls, so the mute setting alone accounts for the difference in
// sounds. The first mob stays in the scene, and the second is placed on the other side, at x 3
// instead of -3.
TEST_F(ArmedMobTest, MutedSoundSilencesAimAndFireButNotTheLineOrTheShots) {
  for (const bool muted : {false, true}) {
    SCOPED_TRACE(muted);
    save->sfxMute = muted;
    EnemyFlexible& mob = SpawnIdle("MobPistol", {muted ? 3.0f : -3.0f, 0, 8});
    // Counts are taken just before the calls and compared as differences, since the first round's
    // sounds stay in the journal and its bullet may still be flying. No step comes between, so no
    // bullet is lost meanwhile.
    const int aims = SoundsPlayed("MobGunAim");
    const int shots = SoundsPlayed("MobGunShot");
    const int flying = FlyingBullets();
    mob.SetShooterVFX(true, &hero->transform());
    // Showing the line and playing the sound are separate calls, and together they must make one
    // aim sound, not two.
    mob.PlayAimSound();
    mob.Shoot(hero->transform(), 0.5f);
    EXPECT_EQ(SoundsPlayed("MobGunAim") - aims, muted ? 0 : 1);
    EXPECT_EQ(SoundsPlayed("MobGunShot") - shots, muted ? 0 : 1);
    EXPECT_EQ(FlyingBullets() - flying, 1);
    EXPECT_TRUE(mob.shooter->aimLine->gameObject().activeSelf());
    mob.SetShooterVFX(false, nullptr);
  }
}

}  // namespace
}  // namespace game::test
