#pragma once
// The achievement hub: gameplay raises these notices and the achievements count them. It owns the
// scene's list of achievements: they load and start listening when the hub starts, and every
// frame each is checked, so that a step just reached shows the shell's notice.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "game/foundation/assets/achievement_so.h"

namespace game {

class EnemyBase;
class Gadget;
class Skill;
class Skin;
struct HitInfo;

class AchievementObserver : public eng::Component {
  SF_TYPE(AchievementObserver)

  // In the order they load and the achievement screen lists them.
  std::vector<AchievementSO*> achievements;

  template <class V>
  void Fields(V& v) {
    v("achievements", achievements);
  }

  void Start() override;
  void Update() override;

  // The killing hit, with the enemy it killed.
  eng::Event<const HitInfo&, EnemyBase*> onEnemyDie;

  // Every frame, the player's position.
  eng::Event<const eng::Vec3&> onPlayerMove;
  // The distance moves: the player's position in every frame of the move, and the zero vector
  // when it ends, which closes the distance segment being counted.
  eng::Event<const eng::Vec3&> onPlayerSwing;
  eng::Event<const eng::Vec3&> onPlayerGlide;
  eng::Event<const eng::Vec3&> onPlayerWaterSlide;
  eng::Event<> onPlayerPointJump;
  eng::Event<> onPlayerUseSkill;
  eng::Event<> onPlayerUseGadget;
  eng::Event<> onPlayerDefuseBomb;
  eng::Event<> onPlayerStopCar;
  eng::Event<> onPlayerExtraRequest;  // nothing raises it yet
  eng::Event<> onPlayerDie;
  eng::Event<> onPlayerPickupHP;
  eng::Event<> onPlayerPickupToken;  // nothing raises it yet
  eng::Event<const Skin&> onPlayerUnlockSkin;
  eng::Event<const Skill&> onPlayerUnlockSkill;
  eng::Event<const Gadget&> onPlayerUnlockGadget;
  eng::Event<const Gadget&> onPlayerUpgradeGadget;
};

}  // namespace game
