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
  eng::Event<const Skin&> onPlayerUnlockSkin;
  eng::Event<const Skill&> onPlayerUnlockSkill;
  eng::Event<const Gadget&> onPlayerUnlockGadget;
  eng::Event<const Gadget&> onPlayerUpgradeGadget;
};

}  // namespace game
