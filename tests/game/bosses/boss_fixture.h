#pragma once
// A yard for the bosses: the hero of the plain rig (kinematic, with a Damageble so a boss can
// fight him), the scene's boss bar list under a UI shell, a main camera, and bosses with graphs
// that declare the enemy variables.
#include <memory>
#include <string>
#include <vector>

#include "engine/bt/behaviour_graph.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/camera/camera.h"
#include "game/enemies/bosses/boss_mission_ui.h"
#include "game/enemies/bosses/grab_receiver.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/combat/hit_box.h"
#include "tests/game/player_combat_rig/combat_rig.h"

namespace game::test {

// The hero's Damageble in these yards, keeping every hit it is dealt.
class RecordingHero : public Damageble {
  SF_TYPE(RecordingHero)
  bool Hit(const HitInfoPtr& hitInfo) override {
    taken.push_back({hitInfo->damage, hitInfo->knockBackType});
    return Damageble::Hit(hitInfo);
  }
  std::vector<TakenHit> taken;
};

// The enemy variables every boss graph declares, as a JSON list body.
extern const char* const kBossVariables;

class BossFixture : public CombatRigFixture {
 protected:
  static constexpr int kWallLayer = 12;

  void SetUp() override;
  void TearDown() override;

  // A boss of type T at the place, facing +z, of group 1, with a graph whose root is given (a
  // long wait when empty) and a grab volume (a 2 m box centred 3 m ahead, 1 m up).
  template <class T>
  T& AddBoss(const eng::Vec3& at, const std::string& root = "");
  // A wall on the obstacle layer (centre, full size).
  void AddWall(const eng::Vec3& centre, const eng::Vec3& size);
  // The hero's receiver of kind R.
  template <class R>
  R& HeroReceiver() {
    R& r = root->AddComponent<R>();
    r.player = fsm;
    r.obstacleLayers = eng::LayerMask{1u << kWallLayer};
    return r;
  }
  eng::bt::Blackboard& Board(EnemyBase& e) {
    return e.GetComponent<eng::bt::BehaviourTreeOwner>()->blackboard();
  }
  // Places the hero's root; physics sees it at the next step.
  void PlaceHero(const eng::Vec3& at);

  RecordingHero* heroBody = nullptr;
  BossMissionUI* bars = nullptr;
  eng::Camera* camera = nullptr;

 private:
  eng::GameObject& BossObject(const eng::Vec3& at);
  void Finish(EnemyBase& boss, const std::string& root);
  std::vector<std::unique_ptr<eng::bt::BehaviourGraph>> graphs_;
};

template <class T>
T& BossFixture::AddBoss(const eng::Vec3& at, const std::string& graphRoot) {
  eng::GameObject& o = BossObject(at);
  T& boss = o.AddComponent<T>();
  if constexpr (requires { boss.frontHitboxGrab; }) {
    boss.frontHitboxGrab = o.GetComponentInChildren<HitBox>();
  }
  Finish(boss, graphRoot);
  return boss;
}

}  // namespace game::test
