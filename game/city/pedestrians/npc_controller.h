#pragma once
// One pedestrian: walks its sidewalk loop node to node (forward through next, or backward through
// previous), stops to cheer when the hero comes near, and cowers while he fights close by.
//
// Its look is one of skins, chosen at random each time it is switched on. The animation
// parameters ("Speed", "PlayerOut", "Scared" and the cheer triggers) are kept here and played on
// the pedestrian's animation player as the clips named below. Every one of those clips must be in
// the player's tables: a pedestrian that cannot play its cheer would stand there looking idle, so
// a missing one is bad data (ClipProblem), refused when the pool is filled and by the data check.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/clip_transition.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/tween/tween.h"
#include "game/city/route/side_walk_waypoint.h"

namespace eng {
class AnimationPlayer;
}  // namespace eng

namespace game {

class NPCController : public eng::Component {
  SF_TYPE(NPCController)

  static constexpr float kLeaveDistance = 9;  // beyond this the hero is no longer near
  static constexpr float kScareDistance = 5;  // an attack nearer than this scares
  static constexpr float kTurnSeconds = 0.4f;
  static constexpr float kCheerRest = 3;         // game seconds before the next cheer
  static constexpr float kWalkingSpeed = 0.1f;   // m/s above which the walk clip plays
  static constexpr std::size_t kCheerCount = 3;  // the triggers Cheer1, Cheer2, Cheer3

  eng::Ref<SideWalkWaypoint> waypoint;
  eng::Ref<eng::NavMeshAgent> agent;
  eng::Ref<eng::Animator> animator;
  bool forwardDirection = true;
  std::vector<eng::Ref<eng::Animator>> skins;
  float minDist = 0.5f;
  eng::Ref<eng::Transform> playerTransform;
  bool playerNear = false;
  bool canInterect = true;
  bool playerNearFlag = false;
  // The clips the parameters play.
  eng::ClipTransition idleAnim;
  eng::ClipTransition walkAnim;
  eng::ClipTransition scaredAnim;
  std::vector<eng::ClipTransition> cheerAnims;  // Cheer1, Cheer2, Cheer3

  template <class V>
  void Fields(V& v) {
    v("skins", skins);
    v("minDist", minDist);
    v("idleAnim", idleAnim);
    v("walkAnim", walkAnim);
    v("scaredAnim", scaredAnim);
    v("cheerAnims", cheerAnims);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // speed above 0 becomes the agent's speed. With a waypoint the agent is switched on and sent
  // there; without one it is left alone.
  void SetWaypoint(SideWalkWaypoint* next, bool forward, float speed);
  void PlayerNearby(eng::Transform& player);
  void ResetCheer() { canInterect = true; }

  // Why the clip fields cannot all be played by the animation player beside this component (a
  // field naming no clip or one its tables lack, a cheer list that is not one clip per trigger, no
  // player), naming the field; empty when they can. Needs no waking, so the data check asks it too.
  std::string ClipProblem() const;

  // The animation parameters, as the clips were last chosen from them.
  float speedParameter() const { return speed_; }
  bool playerOut() const { return playerOut_; }
  bool scared() const { return scared_; }
  // 1 to 3 from a cheer trigger until its clip has played, else 0.
  int cheerTriggered() const { return cheer_; }

 private:
  void StandStill();
  void Cheer(const eng::Transform& player);
  void Animate();
  bool PlayerAttacking() const;

  eng::Ref<eng::AnimationPlayer> player_;
  eng::Tween turn_;
  float speed_ = 0;
  bool playerOut_ = false;
  bool scared_ = false;
  int cheer_ = 0;
  int playing_ = -1;  // which clip the parameters last chose
};

}  // namespace game
