#pragma once
// The whip fighter boss: whip strikes with their crack and shouts, a grab that holds the hero or
// an enemy in front of it, and the combo hits on what it holds. Its boss bar shows while it is
// near the camera. Its graph may have it escape, which its group (a ZedavOdiGroup) plays out.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "game/enemies/bosses/boss_base.h"
#include "game/player/combat/hit_box.h"

namespace game {

class ZedavOdi : public BossBase {
  SF_TYPE(ZedavOdi)

  eng::Ref<HitBox> frontHitboxGrab;
  eng::AudioClip* whipSound = nullptr;
  std::vector<eng::AudioClip*> attackVoices;
  eng::Ref<eng::GameObject> cinemaCam;

  template <class V>
  void Fields(V& v) {
    BossBase::Fields(v);
    v("frontHitboxGrab", frontHitboxGrab);
    v("whipSound", whipSound);
    v("attackVoices", attackVoices);
    v("cinemaCam", cinemaCam);
  }

  // --- animation events ---
  // A whip strike ("31.5": kind, then multiplier), always with the cat's own reach.
  void WhipAttack(const std::string& attackData);
  void GrabPlayer();
  void AttackGrabRage();
  // The escape, for the graph: the cat's group tells whoever listens where it ran from, and
  // films its getaway. Nothing outside a cat's group.
  void StartEscape();
  void Escape();

  bool CheckCanGrabTarget() const;

 private:
  void Crack();
  std::vector<eng::Collider*> grabbed_;
};

}  // namespace game
