#pragma once
// What the fights of the hero's combat families share: a hero in the plain rig, enemies of another
// faction on the enemy layer that can record the hits they take, hit volumes under an attack
// state, and the shipped clip tables.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_table.h"
#include "game/enemies/enemy_base.h"
#include "game/player/combat/hit_box.h"
#include "tests/game/player_rig/player_rig.h"

namespace game::test {

struct TakenHit {
  int damage;
  KnockBackType kind;
};

class RecordingEnemy : public EnemyBase {
  SF_TYPE(RecordingEnemy)
  bool Hit(const HitInfoPtr& hitInfo) override {
    taken.push_back({hitInfo->damage, hitInfo->knockBackType});
    return EnemyBase::Hit(hitInfo);
  }
  std::vector<TakenHit> taken;
};

// A clip table asset of the game's data (a path below data/assets), loaded as the game does.
std::unique_ptr<eng::ClipTable> LoadShippedClips(const std::string& asset, const std::string& name);

class CombatRigFixture : public PlayerRigFixture {
 protected:
  static constexpr int kEnemyLayer = 9;
  static constexpr int kPlayerLayer = 8;  // off the ground and enemy layers

  void TearDown() override;

  // Stands on the floor at that place (its root 1 m below the hero's), of another faction.
  template <class T = EnemyBase>
  T& AddEnemy(const std::string& name, const eng::Vec3& at, int health, int group) {
    eng::GameObject& o = EnemyObject(name, at);
    T& e = o.AddComponent<T>();
    e.overrideHealth = health;
    e.groupID = group;
    AddEnemyBody(o);
    return e;
  }
  // A box volume (centre, full size) under the state.
  HitBox& Boxes(PlayerStateBase& state, const eng::Vec3& centre, const eng::Vec3& size);
  // From idle into the state.
  void Enter(PlayerStateBase& state);

 private:
  eng::GameObject& EnemyObject(const std::string& name, const eng::Vec3& at);
  static void AddEnemyBody(eng::GameObject& o);
};

}  // namespace game::test
