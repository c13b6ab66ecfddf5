#pragma once
// The companion's side of the hero, on the player root: picks the spot the bot hovers at from
// what the hero is doing, sets how big its speech bubble is shown, and relays speech requests
// (the pickup's greeting, the swing tutorial's prompts).
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "game/player/companion/state_checker.h"
#include "game/player/states/player_state_base.h"

namespace game {

class CompanionBot;
class StateMachineController;

class CompanionManager : public eng::Component {
  SF_TYPE(CompanionManager)

  static constexpr float kAttackingScale = 270;
  static constexpr float kNormalScale = 450;

  // The latest to wake, or null.
  static CompanionManager* instance(const eng::World& world) {
    return eng::CurrentInstance<CompanionManager>(world);
  }

  eng::Ref<StateChecker> stateChecker;
  eng::Ref<eng::Transform> normalPos;
  eng::Ref<eng::Transform> combatingPos;
  eng::Ref<eng::Transform> swingingPos;
  eng::Ref<eng::Transform> climbingPos;
  eng::Ref<eng::Transform> targetPos;  // chosen each frame
  float maxScale = kNormalScale;       // the bubble's size target
  std::vector<eng::Ref<PlayerStateBase>> swingStates;
  std::vector<eng::Ref<PlayerStateBase>> climbingStates;
  eng::Ref<CompanionBot> bot;  // inactive until brought out

  template <class V>
  void Fields(V& v) {
    v("stateChecker", stateChecker);
    v("normalPos", normalPos);
    v("combatingPos", combatingPos);
    v("swingingPos", swingingPos);
    v("climbingPos", climbingPos);
    v("maxScale", maxScale);
    v("swingStates", swingStates);
    v("climbingStates", climbingStates);
    v("bot", bot);
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Say(std::string_view message, float size = 0.8f, bool playSound = false);
  void StopSaying();
  // Activates the bot's object (it puts itself away again after a while).
  void BringOutBot();

 private:
  void ChooseHoverSpot();

  eng::Ref<StateMachineController> fsm_;
};

}  // namespace game
