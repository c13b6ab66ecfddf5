#pragma once
// A shot that bursts on the first enemy it meets and strikes every enemy collider around it. The
// hero in its path does not stop it. Its burst effect stays in the world, so a burst blast is
// destroyed rather than flown again.
#include <array>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/physics/collider.h"
#include "game/player/projectiles/projectiles.h"

namespace game {

class PressureBlast : public Projectiles {
  SF_TYPE(PressureBlast)

  static constexpr float kBlastRadius = 7;
  static constexpr int kMaxVictims = 64;  // colliders struck by one burst

  eng::Ref<eng::GameObject> effect;  // a child until the burst

  template <class V>
  void Fields(V& v) {
    Projectiles::Fields(v);
    v("effect", effect);
  }

  bool burst() const { return burst_; }

 protected:
  void HitTrigger(PlayerManager* player, Damageble* enemy) override;
  bool Reusable() const override { return !burst_; }

 private:
  void ShowBurst();

  bool burst_ = false;
  std::array<eng::Collider*, kMaxVictims> found_{};
  std::array<eng::Ref<eng::Collider>, kMaxVictims> victims_{};
};

}  // namespace game
