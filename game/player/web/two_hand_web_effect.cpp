/*
 * Redraws a two-point line between the hand bones after the frame's updates, so that it follows
 * the animated pose.
 */
#include "game/player/web/two_hand_web_effect.h"

#include "engine/anim/human_bone.h"

namespace game {

void TwoHandWebEffect::Awake() { line = GetComponent<eng::LineRenderer>(); }

void TwoHandWebEffect::LateUpdate() {
  eng::LineRenderer* strand = line.Get();
  eng::Animator* body = animator.Get();
  if (!strand || !body) return;
  const eng::Transform* left = body->GetBoneTransform(eng::HumanBone::LeftHand);
  const eng::Transform* right = body->GetBoneTransform(eng::HumanBone::RightHand);
  // A model lacking either hand bone leaves the strand as it was last drawn.
  if (!left || !right) return;
  if (strand->positionCount() != 2) strand->SetPositionCount(2);
  strand->SetPosition(0, left->position());
  strand->SetPosition(1, right->position());
}

}  // namespace game

SF_REGISTER(game::TwoHandWebEffect, "Game.TwoHandWebEffect", SF_BASES(eng::Component));
