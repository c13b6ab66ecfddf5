/*
 * Drives the mission by flags that StartMission resets and that are then set in turn: the drop
 * sets zedavOdiEscaped, the pick-up itemCollected, the delivery delivered_. The group's notices
 * lead to Drop, the two trigger components report the hero's touch, and UpdateMission reads the
 * flags to run the clock, the marker and the time-out. The handlers check finished_ first, since a
 * notice or a touch may still arrive after the end.
 */
#include "game/missions/zedav_odi_mission.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/enemies/bosses/zedav_odi.h"
#include "game/enemies/bosses/zedav_odi_group.h"
#include "game/enemies/enemies_group.h"
#include "game/missions/fight_group.h"
#include "game/missions/mission_manager.h"
#include "game/missions/mission_point.h"

namespace game {

std::string ZedavOdiMission::FieldProblem() const {
  return FightGroupProblem(enemiesGroupPrefab, enemiesData, "enemiesData");
}

void ZedavOdiMission::StartMission(MissionManager& missionManager) {
  Mission::StartMission(missionManager);
  elapsedTime = 0;
  itemCollected = false;
  zedavOdiEscaped = false;
  showTimer = false;
  delivered_ = false;
  catSeen_ = false;
  // The added difficulty grows with the manager's loop: in loop 2 it is 2 * 13 = 26.
  EnemiesGroup* group =
      SpawnBossGroup(world(), enemiesGroupPrefab, transform().position(), transform().rotation(),
                     missionManager.loop * kDifficultyPerPass, enemiesData);
  enemiesGroup = group;
  if (group) {
    // The callbacks hold a Ref and resolve it on each notice, so one that comes when the mission
    // no longer resolves does nothing.
    const eng::Ref<ZedavOdiMission> self = this;
    group->groupEliminated.Add([self] {
      if (ZedavOdiMission* mission = self.Get()) mission->OnGroupEliminated();
    });
    if (auto* catGroup = dynamic_cast<ZedavOdiGroup*>(group)) {
      catGroup->onZedavOdiEscape.Add([self](eng::Vec3 position) {
        if (ZedavOdiMission* mission = self.Get()) mission->OnZedavOdiEscape(position);
      });
    }
  }
  clearMessageCor = StartRoutine(IE_ClearMessage(kClockDelay, false));
  TakeMarker();
}

eng::Routine ZedavOdiMission::IE_ClearMessage(float delay, bool showTimerAfter) {
  co_await eng::Seconds{delay};
  HideClock();
  showTimer = showTimerAfter;
}

// Copies the place of the first ZedavOdi in the group. When none is left the last copy stays, and
// that is what the drop falls back on.
void ZedavOdiMission::WatchCat() {
  const EnemiesGroup* group = enemiesGroup.Get();
  if (!group) return;
  for (const eng::Ref<EnemyBase>& enemy : group->enemies) {
    if (const auto* cat = dynamic_cast<const ZedavOdi*>(enemy.Get())) {
      catPlace_ = cat->transform().position();
      catSeen_ = true;
      return;
    }
  }
}

// Leaves outPlace untouched when the cat was never seen; OnGroupEliminated relies on this to keep
// the mission's own position.
bool ZedavOdiMission::CatPlace(eng::Vec3& outPlace) const {
  if (catSeen_) outPlace = catPlace_;
  return catSeen_;
}

void ZedavOdiMission::UpdateMission() {
  Mission::UpdateMission();
  if (finished_) return;
  MissionManager* scheduler = manager.Get();
  if (!scheduler) return;
  WatchCat();
  if (zedavOdiEscaped && !delivered_) {
    elapsedTime += eng::Time::deltaTime(world());
    if (showTimer) ShowClock(deliverTimeLimit - elapsedTime);
  }
  // Before the drop elapsedTime is 0, so a non-negative limit cannot run out during the fight.
  // With 90 s, exactly 90 still plays on and 90.01 fails.
  if (!delivered_ && deliverTimeLimit - elapsedTime < 0) {
    FinishMission(false, true);
  } else if (itemCollected) {
    SetMarker(false);
    scheduler->OnMissionActive(*this);
  } else {
    MarkPresence(PlayerDistance(), kActiveDistance);
  }
}

void ZedavOdiMission::OnGroupEliminated() {
  if (finished_) return;
  // One more look, in case the cat moved since the last update and is still listed.
  WatchCat();
  eng::Vec3 place = transform().position();
  if (!CatPlace(place)) {
    eng::Log::Error("ZedavOdiMission " + gameObject().name() +
                    ": its group held no ZedavOdi; the item drops at the mission");
  }
  Drop(place);
}

void ZedavOdiMission::OnZedavOdiEscape(const eng::Vec3& position) {
  if (finished_) return;
  Drop(position);
}

void ZedavOdiMission::Drop(const eng::Vec3& position) {
  // The cat's escape and the group's end both lead here; the item drops once.
  if (zedavOdiEscaped) return;
  if (eng::GameObject* stolen = item.Get()) {
    stolen->SetActive(true);
    stolen->transform().SetPosition(position);
  }
  // From here UpdateMission adds to elapsedTime and OnItemCollected accepts the pick-up.
  zedavOdiEscaped = true;
  StartRoutine(IE_ClearMessage(kClockDelay, true));
}

void ZedavOdiMission::OnItemCollected() {
  if (finished_ || itemCollected || !zedavOdiEscaped) return;
  DisableIndicator(gameObject());
  if (eng::GameObject* point = itemDeliveryPoint.Get()) point->SetActive(true);
  // Only the display pauses; elapsedTime runs on. Picked up at 20 s of 90, the clock returns 5 s
  // later showing 65.
  showTimer = false;
  itemCollected = true;
  StartRoutine(IE_ClearMessage(kClockDelay, true));
}

void ZedavOdiMission::OnItemDelivered() {
  if (finished_ || delivered_) return;
  // Set before the delay, so a delivery at 89.5 s keeps that time for the stars.
  delivered_ = true;
  StartRoutine(IE_FinishMission());
}

eng::Routine ZedavOdiMission::IE_FinishMission() {
  co_await eng::Seconds{kSuccessDelay};
  // Checked again because the mission may have ended during the wait.
  if (!finished_) FinishMission(true, true);
}

void ZedavOdiMission::KillMission() {
  if (EnemiesGroup* group = enemiesGroup.Get()) group->EliminateGroup();
  if (zedavOdiEscaped) HideClock();
}

int ZedavOdiMission::CheckResult() { return conditions.TimeStars(elapsedTime, failed_); }

void ZedavOdiMissionItem::OnTriggerEnter(eng::Collider& other) {
  if (!IsHero(other)) return;
  ZedavOdiMission* mission = GetComponentInParent<ZedavOdiMission>(true);
  if (!mission) return;
  mission->OnItemCollected();
  gameObject().SetActive(false);
}

void ZedavOdiMissionDeliveryPoint::OnTriggerEnter(eng::Collider& other) {
  if (!IsHero(other)) return;
  ZedavOdiMission* mission = GetComponentInParent<ZedavOdiMission>(true);
  // OnItemDelivered does not ask for the item itself, so this test must stay. A touch without the
  // item leaves the point active for a later one.
  if (!mission || !mission->itemCollected) return;
  mission->OnItemDelivered();
  gameObject().SetActive(false);
}

}  // namespace game

SF_REGISTER(game::ZedavOdiMission, "Game.ZedavOdiMission", SF_BASES(game::Mission));
SF_REGISTER(game::ZedavOdiMissionItem, "Game.ZedavOdiMissionItem", SF_BASES(eng::Component));
SF_REGISTER(game::ZedavOdiMissionDeliveryPoint, "Game.ZedavOdiMissionDeliveryPoint",
            SF_BASES(eng::Component));
