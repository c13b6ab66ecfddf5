/*
 * Turns one enemy contact into area damage. The hit handler shows the burst, gathers the colliders
 * within kBlastRadius and strikes the enemies found on them, then asks for removal. Showing the
 * burst also sets the flag that keeps the shot out of the pool.
 */
#include "game/player/projectiles/pressure_blast.h"

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "game/player/damage/damageble.h"

namespace game {

void PressureBlast::HitTrigger(PlayerManager* player, Damageble* enemy) {
  (void)player;
  if (!enemy) return;
  ShowBurst();
  const int count = eng::Physics::OverlapSphereNonAlloc(world(), transform().position(),
                                                        kBlastRadius, found_, targetLayers);
  // Held by handle: a victim's reaction may take colliders away before the next one is struck.
  for (int i = 0; i < count; ++i) victims_[static_cast<std::size_t>(i)] = found_[i];
  for (int i = 0; i < count; ++i) {
    eng::Collider* collider = victims_[static_cast<std::size_t>(i)].Get();
    if (!collider) continue;
    // The blast's own transform goes out as the hit source, not the shooter's. An enemy with
    // several colliders in range is struck once for each of them.
    if (Damageble* victim = EnemyOn(collider->gameObject())) Strike(*victim, &transform());
  }
  for (int i = 0; i < count; ++i) victims_[static_cast<std::size_t>(i)].Reset();
  Remove();
}

void PressureBlast::ShowBurst() {
  burst_ = true;
  eng::GameObject* burst = effect.Get();
  if (!burst) return;
  burst->transform().SetParent(nullptr);
  burst->SetActive(true);
}

}  // namespace game

SF_REGISTER(game::PressureBlast, "Game.PressureBlast", SF_BASES(game::Projectiles));
