#pragma once
// Base of the hero's moves on foot (standing, running, braking, the ground trick). Besides the
// locomotion frame it starts a gadget that may be used on the ground, the ground trick, and the
// developer slingshot, and offers the hand-overs the ground moves share. Attacks, skills, gadgets
// and dodges come from the combat hub; a hero without one simply has none of those moves.
#include "engine/data/register_type.h"
#include "engine/input/key.h"
#include "engine/math/vec3.h"
#include "game/player/states/locomotion.h"

namespace game {

class CameraController;
class ICombatHub;

class GroundState : public Locomotion {
  SF_TYPE(GroundState)

  bool gadget = false;  // this frame's buttons
  bool trick = false;
  bool jump = false;
  bool swing = false;
  bool attack = false;
  bool dodge = false;
  bool special = false;
  bool throwSpin = false;  // the developer key

  template <class V>
  void Fields(V& v) {
    Locomotion::Fields(v);
  }

  void UpdateState() override;
  void GetInput() override;

 protected:
  static constexpr float kCornerProbeAhead = 10;   // metres ahead of the model the drop is probed
  static constexpr float kCornerProbeLength = 20;  // how far down it looks for ground

  bool IsCurrent() const;
  ICombatHub* Hub() const;
  CameraController* Camera() const;
  // Keys the desktop hands over only in developer mode.
  bool DevKeyDown(eng::Key key) const;
  // The main camera's forward direction on the ground plane, unit length (zero looking straight
  // up or down, or without a camera).
  eng::Vec3 FlatCameraForward() const;
  // Whether there is ground below the point this far ahead of the model.
  bool GroundAhead(float distance) const;
  // The player root's height, which the corner jump tests.
  float Height() const;
  bool ChangeTo(PlayerStateBase* state);

  // The hub's moves: each applies (and hands over) only when its button is down and there is a
  // hub; true when it did.
  bool TryAttack(bool pressed);
  bool TryThrowSpin(bool pressed);
  bool TrySpecial(bool pressed);
  bool TryDodge(bool pressed);
};

}  // namespace game
