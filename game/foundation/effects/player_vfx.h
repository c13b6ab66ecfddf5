#pragma once
// What the player manager needs of the player's particle manager: which head effect is the alert,
// the alert on or off, and the hand trails re-read after a model change (VFXManager implements it).
#include "engine/core/game_object.h"

namespace game {

class IPlayerVfx {
 public:
  virtual void SetAlertParticle(eng::GameObject* headVfx) = 0;
  virtual void PlayAlertParticle(bool on) = 0;
  virtual void UpdateHandTrail() = 0;

 protected:
  ~IPlayerVfx() = default;
};

}  // namespace game
