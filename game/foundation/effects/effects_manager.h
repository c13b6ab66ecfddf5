#pragma once
// The scene's hit sparks and the hit and miss sounds at world positions, used when the hero is
// hit, grabbed or missed. The miss sound plays even with sound effects muted, as footsteps do.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/math/vec3.h"
#include "game/foundation/effects/hit_particles.h"

namespace game {

class EffectsManager : public eng::Component, public IHitParticles {
  SF_TYPE(EffectsManager)

  std::vector<eng::TemplateRef> hitParticles;
  std::vector<eng::AudioClip*> hitSounds;
  std::vector<eng::AudioClip*> missSounds;
  float sfxVolume = 1;

  template <class V>
  void Fields(V& v) {
    v("hitParticles", hitParticles);
    v("hitSounds", hitSounds);
    v("missSounds", missSounds);
    v("sfxVolume", sfxVolume);
  }

  // The sparks (null with an empty list), and a hit sound unless sound effects are muted. Sparks
  // that have burnt out are kept switched off and lit again for a later hit, so a fight does not
  // make a new object for every blow.
  eng::GameObject* PlayHitParticle(const eng::Vec3& position);
  void ShowHitSpark(const eng::Vec3& position) override { PlayHitParticle(position); }
  eng::AudioSource* PlayMissSound(const eng::Vec3& position);

  eng::AudioSource* Play2DClipAtPoint(eng::AudioClip* clip, float volume);
  eng::AudioSource* Play2DClipAtPoint(const std::vector<eng::AudioClip*>& clips, float volume);

 private:
  struct Spark {
    eng::Ref<eng::GameObject> object;
    int templateIndex = 0;
  };
  eng::GameObject* LightSpark(int templateIndex, const eng::Vec3& position);

  std::vector<Spark> sparks_;
};

// A uniformly random template of the list (drawn with world's generator), made at position; null
// for an empty list.
eng::GameObject* SpawnRandomTemplate(eng::World& world,
                                     const std::vector<eng::TemplateRef>& templates,
                                     const eng::Vec3& position, const eng::Quat& rotation);

}  // namespace game
