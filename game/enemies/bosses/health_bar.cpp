/*
 * Drives the fill, colour and visibility of one widget from the Health in unit. Update works in a
 * fixed order: colour first, as that may clear hideWhenFull, then visibility, then the main fill,
 * then the trail. A change in health restarts HoldTrail, which keeps the trail still through
 * canDropEffect until its wait is over.
 */
#include "game/enemies/bosses/health_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/damage/damageble.h"
#include "game/player/player/player_spawner.h"

namespace game {
namespace {

void ShowImage(const eng::Ref<eng::Image>& image, bool on) {
  if (eng::Image* i = image.Get(); i && i->gameObject().activeSelf() != on) {
    i->gameObject().SetActive(on);
  }
}

}  // namespace

float HealthBar::Share(const Health* health) {
  if (!health || health->maxHealth <= 0) return 0;
  // Cast before dividing, as 30 / 100 in integers would be 0. The clamp below holds 120 of 100 at
  // 1.
  const float share = static_cast<float>(health->health) / static_cast<float>(health->maxHealth);
  return std::clamp(share, 0.0f, 1.0f);
}

float HealthBar::Approach(float fill, float target, float realDelta, bool snap) {
  // A step covers kRate * realDelta of the gap: at 0.02 s a fill of 1 heading for 0.5 moves to
  // 0.9. The cap at 1 keeps a frame longer than 0.1 s from overshooting.
  if (std::fabs(target - fill) > kSnap)
    return fill + (target - fill) * std::min(1.0f, kRate * realDelta);
  return snap ? target : fill;
}

void HealthBar::Start() {
  if (const Health* health = unit.Get()) currentHealth = health->health;
}

void HealthBar::AdjustColor(const Health& health) {
  const PlayerManager* player = ScenePlayer(world());
  if (!adjustColor || !player) return;
  eng::Image* bar = healthBarImg.Get();
  const Damageble* owner = health.GetComponent<Damageble>();
  if (owner && owner->groupID == player->groupID) {
    if (bar) bar->SetColor({0, 1, 0, 1});
    hideWhenFull = false;  // an ally's bar stays up for good
  } else if (bar) {
    bar->SetColor({1, 0, 0, 1});
  }
}

void HealthBar::ShowBars(bool on) {
  ShowImage(healthBarImg, on);
  ShowImage(healthBarEffectImg, on);
  ShowImage(healthBarBGImg, on);
}

void HealthBar::Update() {
  const Health* health = unit.Get();
  eng::Image* bar = healthBarImg.Get();
  if (!health) {
    // The unit is gone: the bar empties.
    if (bar) bar->SetFillAmount(0);
    return;
  }
  AdjustColor(*health);
  const float target = Share(health);
  // The drawn fill has to have reached 1 as well, so a healing bar stays up until it looks full.
  const bool full =
      health->health == health->maxHealth && bar && std::fabs(bar->fillAmount() - 1) <= 0.001f;
  if (!full) {
    ShowBars(true);
  } else if (hideWhenFull) {
    ShowBars(false);
  }
  const float dt = eng::Time::unscaledDeltaTime(world());
  if (bar) bar->SetFillAmount(Approach(bar->fillAmount(), target, dt, true));
  if (health->health != currentHealth) {
    currentHealth = health->health;
    // Ends a wait already running, so after several quick hits the trail moves one second after
    // the last.
    StopAllRoutines();
    if (gameObject().activeInHierarchy()) StartRoutine(HoldTrail());
  }
  if (canDropEffect) {
    if (eng::Image* trail = healthBarEffectImg.Get()) {
      trail->SetFillAmount(Approach(trail->fillAmount(), target, dt, false));
    }
  }
}

eng::Routine HealthBar::HoldTrail() {
  canDropEffect = false;
  co_await eng::RealSeconds{kTrailWaitSeconds};
  canDropEffect = true;
}

}  // namespace game

SF_REGISTER(game::HealthBar, "Game.HealthBar", SF_BASES(eng::Component));
