/*
 * Hides the character's own canvas at the start, then lets BossBarRange decide on each Update
 * whether its boss bar shows, with healthRegistered keeping the answer in between. A character
 * with no actor set is listed at level 0.
 */
#include "game/enemies/bosses/register_boss_health_bar.h"

#include "engine/ui/canvas.h"
#include "game/enemies/bosses/boss_mission_ui.h"

namespace game {

void RegisterBossHealthBar::Start() {
  if (auto* canvas = GetComponentInChildren<eng::Canvas>(true)) {
    unitHealthCanvas = &canvas->gameObject();
    canvas->gameObject().SetActive(false);
  }
}

void RegisterBossHealthBar::Update() {
  const Damageble* who = actor.Get();
  BossBarRange::Update(transform(), health.Get(), bossName, who ? who->level : 0, healthRegistered);
}

void RegisterBossHealthBar::OnDestroy() {
  if (healthRegistered) BossBarRange::Remove(world(), health.Get());
  healthRegistered = false;
}

}  // namespace game

SF_REGISTER(game::RegisterBossHealthBar, "Game.RegisterBossHealthBar", SF_BASES(eng::Component));
