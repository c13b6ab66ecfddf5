#include "game/ui/energy_bar.h"

#include <string>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/enemies/bosses/health_bar.h"
#include "game/foundation/devtools/developer_run.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

void EnergyBar::Start() {
  if (const UserData* user = SceneUserData(world())) currentEnergy = user->energy();
}

void EnergyBar::DeveloperKeys() {
  // The keys reach a player's game only in developer runs; a scripted key in any other run
  // must not hand out energy either.
  if (!DeveloperRun::On(world())) return;
  UserData* user = SceneUserData(world());
  if (!user) return;
  if (world().input().GetKeyDown(eng::Key::F12)) user->ConsumeEnergy(1);
  if (world().input().GetKeyDown(eng::Key::F11)) user->AddEnergy(1);
}

void EnergyBar::Update() {
  DeveloperKeys();
  const UserData* user = SceneUserData(world());
  if (!user) return;
  if (eng::Text* cells = cellCount.Get()) {
    cells->SetText(std::to_string(user->energyCell()));
    cells->SetColor(user->energyCell() > 0 ? eng::Color{1, 1, 1, 1} : eng::Color{1, 0, 0, 1});
  }
  const int full = user->FullEnergy();
  const float target = full > 0 ? static_cast<float>(user->energy()) / static_cast<float>(full) : 0;
  const float dt = eng::Time::unscaledDeltaTime(world());
  if (eng::Image* bar = energyBarImg.Get()) {
    bar->SetFillAmount(HealthBar::Approach(bar->fillAmount(), target, dt, true));
  }
  if (user->energy() != currentEnergy) {
    // A gain shows at once on the trailing bar; a loss lingers there for a second.
    if (user->energy() > currentEnergy) {
      if (eng::Image* trail = energyBarEffectImg.Get()) trail->SetFillAmount(target);
    }
    currentEnergy = user->energy();
    StopAllRoutines();
    StartRoutine(HoldTrail());
  }
  if (canDropEffect) {
    if (eng::Image* trail = energyBarEffectImg.Get()) {
      trail->SetFillAmount(HealthBar::Approach(trail->fillAmount(), target, dt, false));
    }
  }
}

eng::Routine EnergyBar::HoldTrail() {
  canDropEffect = false;
  co_await eng::RealSeconds{HealthBar::kTrailWaitSeconds};
  canDropEffect = true;
}

}  // namespace game

SF_REGISTER(game::EnergyBar, "Game.EnergyBar", SF_BASES(eng::Component));
