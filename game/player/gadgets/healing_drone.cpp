/*
 * Heals the hero in a steady rhythm while the drone is out. Update counts down the spawn delay
 * with the beam hidden, then shows the beam and calls Heal whenever the interval has passed, while
 * LateUpdate keeps the beam's ends on the gun tip and chest. The release, the life time and the
 * return come from Drone.
 */
#include "game/player/gadgets/healing_drone.h"

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/player/damage/health.h"
#include "game/player/gadgets/healing_line.h"

namespace game {

namespace {

// The upper chest of the hero the anchor belongs to.
eng::Transform* ChestAbove(const eng::Transform* anchor) {
  const auto* player = anchor ? anchor->GetComponentInParent<eng::AnimationPlayer>(true) : nullptr;
  eng::Animator* rig = player ? player->animator() : nullptr;
  return rig ? rig->GetBoneTransform(eng::HumanBone::UpperChest) : nullptr;
}

}  // namespace

void HealingDrone::OnEnable() {
  // The base call comes first because it sets the anchor from which the chest bone is found.
  Drone::OnEnable();
  playerChest = ChestAbove(anchor.Get());
  spawnDelay = kSpawnDelay;
  timer = 0;
}

void HealingDrone::Update() {
  if (spawnDelay > 0) {
    spawnDelay -= eng::Time::deltaTime(world());
    ShowBeam(false);
    return;
  }
  ShowBeam(true);
  timer += eng::Time::deltaTime(world());
  // Heal resets the timer to 0 and drops the excess: with an interval of 1 and frames of 0.3 s it
  // heals at 1.2 and counts from 0 again, not from 0.2.
  if (timer > healInterval) Heal();
}

void HealingDrone::Heal() {
  const eng::Transform* home = anchor.Get();
  // Health is searched for upward from the anchor, because the released drone is detached from the
  // hero's hierarchy.
  if (Health* health = home ? home->GetComponentInParent<Health>(true) : nullptr) {
    health->Heal(healAmount);
  }
  timer = 0;
  const eng::Transform* chest = playerChest.Get();
  const eng::Transform* aim = chest ? chest : home;
  // Each heal restarts the move toward where the anchor is now, so the drone follows a moving hero
  // in steps.
  if (aim) ReturnToAnchor(aim->position(), kLookSeconds);
}

void HealingDrone::LateUpdate() {
  HealingLine* line = healLine.Get();
  const eng::Transform* tip = healGunTip.Get();
  const eng::Transform* chest = playerChest.Get();
  if (line && tip && chest) line->SetLine(tip->position(), chest->position());
}

void HealingDrone::OnDisable() {
  Drone::OnDisable();
  ShowBeam(false);
}

void HealingDrone::ShowBeam(bool visible) {
  HealingLine* line = healLine.Get();
  // Called every frame from Update, so the parts are switched only when the state really changes.
  if (line && line->visible() != visible) line->SetVisible(visible);
}

}  // namespace game

SF_REGISTER(game::HealingDrone, "Game.HealingDrone", SF_BASES(game::Drone));
