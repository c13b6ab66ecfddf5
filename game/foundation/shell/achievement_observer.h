#pragma once
// The achievement hub: gameplay raises these notices and the achievements count them.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"

namespace game {

class Gadget;
class Skill;
class Skin;

class AchievementObserver : public eng::Component {
  SF_TYPE(AchievementObserver)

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
  eng::Event<> onPlayerDie;
  eng::Event<const Skin&> onPlayerUnlockSkin;
  eng::Event<const Skill&> onPlayerUnlockSkill;
  eng::Event<const Gadget&> onPlayerUnlockGadget;
  eng::Event<const Gadget&> onPlayerUpgradeGadget;
  eng::Event<> onPlayerPickupHP;
  eng::Event<> onPlayerStopCar;
};

}  // namespace game
