#pragma once
// The armed mob as it ships: its templates, clips, graphs and bullets from the game's data, facing
// a hero stand-in that keeps every hit and attack announcement it is sent. The hero is marked as
// the player and wears a model with a rig, so shots and the aim line find their points on him.
#include <memory>
#include <string>
#include <vector>

#include "engine/bt/behaviour_tree_owner.h"
#include "engine/core/game_object.h"
#include "engine/math/vec3.h"
#include "game/enemies/armed/enemy_flexible.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/damage/damageble.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_model.h"
#include "tests/support/world_fixture.h"

namespace game::test {

class TargetHero : public Damageble {
  SF_TYPE(TargetHero)
 public:
  std::vector<HitInfo> hits;
  int alerts = 0;     // announcements standing
  int announced = 0;  // every announcement ever made
  bool Hit(const HitInfoPtr& hit) override {
    hits.push_back(*hit);
    return Damageble::Hit(hit);
  }
  void AlertAttack(Damageble&, bool alert) override {
    alerts += alert ? 1 : -1;
    if (alert) ++announced;
  }
};

class ArmedMobFixture : public eng::test::WorldFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A member of the shipped template, not yet started: fields set now are what it starts with.
  EnemyFlexible& Spawn(const std::string& templateName, const eng::Vec3& at = {0, 0, 8});
  // The same, started, with its behaviour switched off so that only the test drives it.
  EnemyFlexible& SpawnIdle(const std::string& templateName, const eng::Vec3& at = {0, 0, 8});
  // Bullets in flight (not yet removed).
  int FlyingBullets() const;
  int SoundsPlayed(const std::string& clip) const;
  eng::Vec3 HeroUpperChest() const;
  // The hero's dodge, as his evade raises it.
  void HeroDodges() { hero->OnDodge(); }

  TargetHero* hero = nullptr;
  PlayerData* heroData = nullptr;
  UserData* save = nullptr;
};

}  // namespace game::test
