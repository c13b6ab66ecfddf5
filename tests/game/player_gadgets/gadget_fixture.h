#pragma once
// A hero with the real combat hub, target finder and player manager, the shipped gadget clips, a
// model with hand and chest bones, enemies on the enemy layer that record their hits, and a data
// directory of shot and capsule templates. The scene registry hands out the hero as the live
// player, so the worn skin's cooldown bonus applies.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_table.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy_base.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/assets/skin.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/live_player.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/combat/combat_target_finder.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_manager.h"
#include "game/player/projectiles/projectiles.h"
#include "tests/game/player_rig/player_rig.h"
#include "tests/support/temp_data_dir.h"

namespace game::test {

class RecordingEnemy : public EnemyBase {
  SF_TYPE(RecordingEnemy)
  bool Hit(const HitInfoPtr& hitInfo) override {
    kinds.push_back(hitInfo->knockBackType);
    return EnemyBase::Hit(hitInfo);
  }
  std::vector<KnockBackType> kinds;
};

// The scene's player source: the hero of the fixture.
class HeroSource : public eng::Component, public IPlayerSource {
  SF_TYPE(HeroSource)
  eng::Ref<PlayerManager> hero;
  ILivePlayer* LivePlayer() override { return hero.Get(); }
};

class GadgetFixture : public PlayerRigFixture {
 protected:
  static constexpr int kEnemyLayer = 9;
  static constexpr int kPlayerLayer = 8;  // off the ground and enemy layers

  void SetUp() override;
  void TearDown() override;

  RecordingEnemy& Enemy(const std::string& name, const eng::Vec3& at);
  // A gadget with full charges.
  Gadget& MakeGadget(float coolDown, int charges);
  template <class T>
  T& AddGadgetState(const std::string& name, Gadget& gadget) {
    T& s = CreateObject(name, root).AddComponent<T>();
    s.gadgetData = &gadget;
    hub->gadgetStates.emplace_back(&s);
    return s;
  }
  void Enter(PlayerStateBase& state);
  // Active root objects of that name (shots are named after their template).
  std::vector<eng::GameObject*> Named(const std::string& name);
  std::vector<Projectiles*> Shots(const std::string& name);

 public:
  eng::test::TempDataDir data;
  std::unique_ptr<eng::ClipTable> clips;
  std::vector<std::unique_ptr<Gadget>> gadgets;
  std::unique_ptr<Skin> skin;
  eng::Rigidbody* body = nullptr;
  PlayerData* playerData = nullptr;
  PlayerModel* shownModel = nullptr;
  PlayerManager* manager = nullptr;
  CombatManager* hub = nullptr;
  CombatTargetFinder* finder = nullptr;
  InputManager* input = nullptr;
  SceneReferences* refs = nullptr;
  AchievementObserver* observer = nullptr;
  eng::AnimationPlayer* player = nullptr;
  eng::Transform* modelNode = nullptr;
  eng::Transform* leftHand = nullptr;
  eng::Transform* rightHand = nullptr;
  eng::Transform* chest = nullptr;
  int gadgetUses = 0;
};

}  // namespace game::test
