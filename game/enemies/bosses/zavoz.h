#pragma once
// The heavy boss: a grab that holds the hero or an enemy 4 m in front of it, thrusts, spikes and
// a ranged strike (each a full-damage Strong hit), a roar, and the intro cutscene during which it
// does not fall. Its boss bar shows while it is near the camera.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/enemies/bosses/boss_base.h"
#include "game/player/combat/hit_box.h"

namespace game {

class Zavoz : public BossBase {
  SF_TYPE(Zavoz)

  eng::Ref<HitBox> frontHitboxGrab;
  eng::Ref<HitBox> frontHitboxThrust;
  eng::Ref<HitBox> frontHitboxSpike;
  eng::AudioClip* roarSound = nullptr;
  bool isCutScene = false;  // set while the intro clip plays

  template <class V>
  void Fields(V& v) {
    BossBase::Fields(v);
    v("frontHitboxGrab", frontHitboxGrab);
    v("frontHitboxThrust", frontHitboxThrust);
    v("frontHitboxSpike", frontHitboxSpike);
    v("roarSound", roarSound);
  }

  // --- animation events ---
  void GrabPlayer();
  void AttackGrabRage();
  // Lands when the target's aim point is within range metres.
  void AttackRanged(float range);
  // Land on the current target when the volume touches anything on the detection layers.
  void Thrust();
  void Spike();
  void Roar();

  bool CheckCanGrabTarget() const;
  // The intro clip carries the boss where it must stand: it does not fall meanwhile.
  void ApplyGravity() override;

 private:
  void VolumeStrike(HitBox* volume);
  std::vector<eng::Collider*> touched_;
};

}  // namespace game
