#pragma once
// The whip fighter boss: whip strikes with their crack and shouts, a grab that holds the hero or
// an enemy in front of it, and the combo hits on what it holds. Its boss bar shows while it is
// near the camera.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "game/enemies/enemy_base.h"
#include "game/player/combat/hit_box.h"

namespace game {

class ZedavOdi : public EnemyBase {
  SF_TYPE(ZedavOdi)

  std::string bossName;
  eng::Ref<HitBox> frontHitboxGrab;
  eng::AudioClip* whipSound = nullptr;
  std::vector<eng::AudioClip*> attackVoices;
  eng::Ref<eng::GameObject> cinemaCam;
  bool healthRegistered = false;

  template <class V>
  void Fields(V& v) {
    EnemyBase::Fields(v);
    v("bossName", bossName);
    v("frontHitboxGrab", frontHitboxGrab);
    v("whipSound", whipSound);
    v("attackVoices", attackVoices);
    v("cinemaCam", cinemaCam);
  }

  void OnAwake() override;
  void OnDead() override;
  void Update() override;
  void OnDestroy() override;

  // --- animation events ---
  // A whip strike ("31.5": kind, then multiplier), always with the cat's own reach.
  void WhipAttack(const std::string& attackData);
  void GrabPlayer();
  void AttackGrabRage();
  void StartEscape() {}
  void Escape() {}

  bool CheckCanGrabTarget() const;

 private:
  void Crack();
  std::vector<eng::Collider*> grabbed_;
};

}  // namespace game
