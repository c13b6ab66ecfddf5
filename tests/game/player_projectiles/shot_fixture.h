#pragma once
// A physics world stepped one fixed step a frame, with shots, walls and victims that record the
// hits they are given, and a data directory of shot templates.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/register_type.h"
#include "engine/data/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "game/player/damage/damageble.h"
#include "game/player/player/player_manager.h"
#include "game/player/projectiles/projectiles.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace game::test {

// Takes (or refuses) every hit and keeps the records.
template <class Base>
class Recording : public Base {
 public:
  void OnAwake() override {}
  void OnStart() override {}
  bool Hit(const HitInfoPtr& hitInfo) override {
    hits.push_back(hitInfo);
    return accept;
  }
  std::vector<HitInfoPtr> hits;
  bool accept = true;
};

class EnemyVictim : public Recording<Damageble> {
  SF_TYPE(EnemyVictim)
};
class HeroVictim : public Recording<PlayerManager> {
  SF_TYPE(HeroVictim)
};

class ShotFixture : public eng::test::WorldFixture {
 protected:
  ShotFixture();
  ~ShotFixture() override;

  // A box across the z axis at z, thin along it.
  eng::GameObject& Wall(const std::string& name, float z, float thickness = 0.05f);
  template <class V>
  V& VictimWall(const std::string& name, float z, float thickness = 0.05f) {
    return Wall(name, z, thickness).AddComponent<V>();
  }
  Projectiles& Shot(const eng::Vec3& at, float speed, float lifeTime = 5);
  // A removed shot is destroyed at the end of its frame; gone counts as removed.
  static bool Removed(const eng::Ref<Projectiles>& shot) { return !shot || shot->removed(); }
  eng::GameObject* Find(const std::string& name) { return world().Find(name); }
  int CountNamed(const std::string& name);

  eng::test::TempDataDir data;
};

}  // namespace game::test
