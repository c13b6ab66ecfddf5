/*
 * Feeds achievements from the notices of the AchievementObserver hub. Each kind subscribes its own
 * handler: kills are filtered by who struck and by Counts, simple events add one per notice, and
 * distances are summed from successive positions. Counted kinds go through AddProgress, while
 * distance kinds write their progress to Prefs themselves. A distance kind must be loaded before
 * its moves count.
 */
#include "game/ui/progress/achievement_kinds.h"

#include <algorithm>
#include <limits>

#include "engine/prefs/prefs.h"
#include "game/enemies/bosses/zavoz.h"
#include "game/enemies/enemy_base.h"
#include "game/foundation/numbers/live_player_transform.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/player/damage/hit_info.h"

namespace game {

namespace {

// Below this squared length a position is the "no point" marker the moves send.
constexpr float kZeroSqr = 9.99999944e-11f;
// The largest float that still converts to an int.
constexpr float kMaxWholeDistance = 2147483520.0f;

// Compares squared lengths to spare the root; the limit amounts to a length of about 0.00001.
bool IsZero(const eng::Vec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z < kZeroSqr; }

}  // namespace

void EnemyDefeatAchievement::SubscribeAchievement(AchievementObserver& hub) {
  // The handler keeps a plain this and a reference to the hub's world, so both must live as long
  // as the event can call it.
  hub.onEnemyDie.Add([this, &world = hub.world()](const HitInfo& hit, EnemyBase* enemy) {
    OnEnemyDie(world, hit, enemy);
  });
}

void EnemyDefeatAchievement::OnEnemyDie(eng::World& world, const HitInfo& hit,
                                        const EnemyBase* enemy) {
  const eng::Transform* player = LivePlayerTransform(world);
  // Compares transforms by identity: a kill by anyone else does not count, nor does one made while
  // there is no live player.
  if (!player || hit.source.Get() != player) return;
  if (Counts(enemy)) AddProgress(world, 1);
}

bool TaggedKillAchievement::Counts(const EnemyBase* enemy) const {
  // A null enemy is not counted; otherwise the kinds built on this differ in what Tag() returns.
  return enemy && enemy->enemyTag == Tag();
}

bool BlackViperAchievement::Counts(const EnemyBase* enemy) const {
  // Goes by class and not by tag, so classes derived from Zavoz count too; a null enemy casts to
  // null and is not counted.
  return dynamic_cast<const Zavoz*>(enemy) != nullptr;
}

// Writes a SubscribeAchievement that adds 1 per notice. The handler takes any arguments and
// ignores them, so one macro fits events with different signatures.
#define SF_COUNTED_ON(Class, notice)                                                    \
  void Class::SubscribeAchievement(AchievementObserver& hub) {                          \
    hub.notice.Add([this, &world = hub.world()](auto&&...) { AddProgress(world, 1); }); \
  }
SF_COUNTED_ON(DefuseBombAchievement, onPlayerDefuseBomb)
SF_COUNTED_ON(StopCarAchievement, onPlayerStopCar)
SF_COUNTED_ON(PlayerDieAchievement, onPlayerDie)
SF_COUNTED_ON(PickUpHPAchievement, onPlayerPickupHP)
SF_COUNTED_ON(SkinAchievement, onPlayerUnlockSkin)
SF_COUNTED_ON(SkillAchievement, onPlayerUnlockSkill)
SF_COUNTED_ON(GadgetAchievement, onPlayerUnlockGadget)
SF_COUNTED_ON(GadgetUpgradeAchievement, onPlayerUpgradeGadget)
#undef SF_COUNTED_ON

void DistanceAchievement::LoadAchievement(eng::World& world) {
  // Comes first because the running distance below starts from the progress it loads; a negative
  // figure starts from 0.
  AchievementSO::LoadAchievement(world);
  // The stored figure is whole units: the fraction of the last one is lost across a restart.
  floatDistance = static_cast<float>(std::max(currentProgress, 0));
  dataInited = true;
}

void DistanceAchievement::SubscribeAchievement(AchievementObserver& hub) {
  Notice(hub).Add([this, &world = hub.world()](const eng::Vec3& p) { OnPlayerMove(world, p); });
  // Zero means no previous point, so the first move after subscribing sets the start and adds no
  // distance from the world origin.
  cachedPos = eng::Vec3{};
}

void DistanceAchievement::OnPlayerMove(eng::World& world, const eng::Vec3& p) {
  // A move before loading would start from an unloaded total and overwrite the stored progress
  // with it.
  if (!dataInited) return;
  // With no previous point p is measured against itself and adds 0.
  if (IsZero(cachedPos)) cachedPos = p;
  eng::Vec3 previous = cachedPos;
  // For segmented kinds a zero position ends the stretch. After (0,0,3) and (0,0,7) have added 4,
  // the marker adds practically nothing instead of 7, and a next point at (0,0,50) opens a new
  // stretch, so the gap between them is not counted.
  if (Segmented() && IsZero(p)) {
    cachedPos = eng::Vec3{};
    previous = eng::Vec3{};
  }
  floatDistance += eng::Vec3::Distance(previous, p);
  cachedPos = p;
  // Drops the fraction for the stored figure only: 12.9 is stored as 12 while floatDistance keeps
  // 12.9, so short steps still add up. The clamp comes before the cast because converting a float
  // beyond the int range is undefined.
  currentProgress = static_cast<int>(std::clamp(floatDistance, 0.0f, kMaxWholeDistance));
  // The store keeps this in memory until the next save: no disk write per frame.
  eng::Prefs::SetInt(world, ProgressKey(), currentProgress);
}

// The four distance kinds share the summing above and differ here in the event they listen to.
eng::Event<const eng::Vec3&>& PlayerTravelAchievement::Notice(AchievementObserver& hub) const {
  return hub.onPlayerMove;
}
eng::Event<const eng::Vec3&>& PlayerSwingAchievement::Notice(AchievementObserver& hub) const {
  return hub.onPlayerSwing;
}
eng::Event<const eng::Vec3&>& PlayerGlideAchievement::Notice(AchievementObserver& hub) const {
  return hub.onPlayerGlide;
}
eng::Event<const eng::Vec3&>& PlayerWaterSlideAchievement::Notice(AchievementObserver& hub) const {
  return hub.onPlayerWaterSlide;
}

}  // namespace game

SF_REGISTER(game::EnemyDefeatAchievement, "Game.EnemyDefeatAchievement",
            SF_BASES(game::AchievementSO));
SF_REGISTER(game::TaggedKillAchievement, "Game.TaggedKillAchievement",
            SF_BASES(game::EnemyDefeatAchievement));
// The base named is the direct parent, so this kind reaches AchievementSO through
// TaggedKillAchievement and EnemyDefeatAchievement.
SF_REGISTER(game::ThugsAchievement, "Game.ThugsAchievement", SF_BASES(game::TaggedKillAchievement));
SF_REGISTER(game::EliteAchievement, "Game.EliteAchievement", SF_BASES(game::TaggedKillAchievement));
SF_REGISTER(game::BikerAchievement, "Game.BikerAchievement", SF_BASES(game::TaggedKillAchievement));
SF_REGISTER(game::PrisonerAchievement, "Game.PrisonerAchievement",
            SF_BASES(game::TaggedKillAchievement));
SF_REGISTER(game::BlackViperPawnAchievement, "Game.BlackViperPawnAchievement",
            SF_BASES(game::TaggedKillAchievement));
SF_REGISTER(game::BlackViperAchievement, "Game.BlackViperAchievement",
            SF_BASES(game::EnemyDefeatAchievement));
SF_REGISTER(game::DefuseBombAchievement, "Game.DefuseBombAchievement",
            SF_BASES(game::AchievementSO));
SF_REGISTER(game::StopCarAchievement, "Game.StopCarAchievement", SF_BASES(game::AchievementSO));
SF_REGISTER(game::PlayerDieAchievement, "Game.PlayerDieAchievement", SF_BASES(game::AchievementSO));
SF_REGISTER(game::PickUpHPAchievement, "Game.PickUpHPAchievement", SF_BASES(game::AchievementSO));
SF_REGISTER(game::SkinAchievement, "Game.SkinAchievement", SF_BASES(game::AchievementSO));
SF_REGISTER(game::SkillAchievement, "Game.SkillAchievement", SF_BASES(game::AchievementSO));
SF_REGISTER(game::GadgetAchievement, "Game.GadgetAchievement", SF_BASES(game::AchievementSO));
SF_REGISTER(game::GadgetUpgradeAchievement, "Game.GadgetUpgradeAchievement",
            SF_BASES(game::AchievementSO));
SF_REGISTER(game::DistanceAchievement, "Game.DistanceAchievement", SF_BASES(game::AchievementSO));
SF_REGISTER(game::PlayerTravelAchievement, "Game.PlayerTravelAchievement",
            SF_BASES(game::DistanceAchievement));
SF_REGISTER(game::PlayerSwingAchievement, "Game.PlayerSwingAchievement",
            SF_BASES(game::DistanceAchievement));
SF_REGISTER(game::PlayerGlideAchievement, "Game.PlayerGlideAchievement",
            SF_BASES(game::DistanceAchievement));
SF_REGISTER(game::PlayerWaterSlideAchievement, "Game.PlayerWaterSlideAchievement",
            SF_BASES(game::DistanceAchievement));
