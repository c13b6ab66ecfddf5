/*
 * A routine on the group plays the cat's escape in order: camera on and time slowed, then both
 * undone, and last the group's own object destroyed, so nothing can follow that step.
 */
#include "game/enemies/zedav_odi_group.h"

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_base.h"

namespace game {

namespace {

// The reference is looked up again at each call, since the cat may be gone before the camera is
// switched off.
void SetKillCam(const eng::Ref<EnemyBase>& cat, bool on) {
  if (EnemyBase* c = cat.Get()) {
    if (eng::GameObject* cam = c->killCam.Get()) cam->SetActive(on);
  }
}

}  // namespace

void ZedavOdiGroup::OnEnable() {
  if (eng::Transform* spot = hideSpot.Get()) spot->SetPosition(eng::Vec3{});
}

void ZedavOdiGroup::StartEscape(EnemyBase* zedavOdi) {
  if (!zedavOdi) return;
  StartRoutine(EscapeCinematic(eng::Ref<EnemyBase>(zedavOdi)));
}

eng::Routine ZedavOdiGroup::EscapeCinematic(eng::Ref<EnemyBase> zedavOdi) {
  SetKillCam(zedavOdi, true);
  SlowDown(kEscapeTimeScale);
  // Waits in real time: at a time scale of 0.4, two scaled seconds would last 2 / 0.4 = 5 real
  // ones.
  co_await eng::RealSeconds{kEscapeSeconds};
  SetKillCam(zedavOdi, false);
  RestoreTime();
  co_await eng::RealSeconds{kAfterEscapeSeconds};
  world().Destroy(gameObject());
}

}  // namespace game

SF_REGISTER(game::ZedavOdiGroup, "Game.ZedavOdiGroup", SF_BASES(game::EnemiesGroup));
SF_OPERATIONS(game::ZedavOdiGroup, game::EnemiesGroup,
              eng::op("StartEscape", &game::ZedavOdiGroup::StartEscape))
