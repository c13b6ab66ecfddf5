#pragma once
// The leap out of a released swing (also the intro jump into the city): the swing's speed kept by
// a raised cap that bleeds back at 5 per second, a clip matching the swing's arm, the swinging
// camera with a tight follow, and a forward or backward dive once the hero sinks.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "game/player/air/air_buttons.h"
#include "game/player/air/air_state.h"
#include "game/player/air/custom_jump_clip.h"
#include "game/player/player/intro_jump.h"
#include "game/player/states/handover_targets.h"
#include "game/player/states/required_list.h"

namespace game {

class JumpFromSwing : public AirState, public IDesiredJumpTarget, public IIntroJump {
  SF_TYPE(JumpFromSwing)

  static constexpr float kMaxRaisedCap = 90;
  static constexpr float kFastRelease = 80;  // total speed below which the cap is not raised
  static constexpr float kCapBleed = 5;      // per second

  float jumpForce = 0;
  float jumpForwardForce = 0;  // along dir, or the camera's flat forward
  bool useDamping = true;
  eng::Ref<eng::Transform> overrideOrientation;  // replaces the camera at entry when set
  AirButtons buttons;
  int testIndex = -1;  // 0 or more: the clip of the next entry only
  RequiredList<CustomJumpClip> animations;
  std::vector<int> desiredJump;  // the swing's choice of clips; empty: any
  eng::Vec3 dir;                 // zero: the camera's direction; cleared at every exit
  int selectedIndex = 0;
  float defaultMaxVelocity = 0;

  template <class V>
  void Fields(V& v) {
    AirState::Fields(v);
    v("jumpForce", jumpForce);
    v("jumpForwardForce", jumpForwardForce);
    v("useDamping", useDamping);
    v("overrideOrientation", overrideOrientation);
    v("testIndex", testIndex);
    v("animations", animations);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void ExitState() override;
  void GetInput() override;
  void SetDesiredJump(const std::vector<int>& clipIndexes) override { desiredJump = clipIndexes; }
  // The next entry leaps along dir and steers by the node's frame instead of the camera's.
  void AimIntro(const eng::Vec3& direction, eng::Transform& orientationNode) override;

 private:
  void RaiseCap();
  void AddJumpForce();
  int ChooseClip();
};

}  // namespace game
