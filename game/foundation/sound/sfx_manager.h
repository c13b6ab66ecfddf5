#pragma once
// The hero's sounds: one-shots as 2D "TempAudio" objects that live as long as their clip, and a
// looping wind that fades in while the hero flies. Every Play... honours the sound-effect setting;
// the Play2DClipAtPoint forms do not, so callers that must always sound can use them.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class SFXManager : public eng::Component {
  SF_TYPE(SFXManager)

  static constexpr float kWindOnVolume = 0.6f;
  static constexpr float kWindFadeRate = 10;  // of the remaining gap per second

  std::vector<eng::AudioClip*> attackSoundHit;
  std::vector<eng::AudioClip*> attackSoundMiss;
  std::vector<eng::AudioClip*> hitSounds;
  std::vector<eng::AudioClip*> swingSounds;
  std::vector<eng::AudioClip*> footsteps;
  eng::Ref<eng::AudioSource> windAmbient;
  eng::AudioClip* jumpWhoosh = nullptr;
  eng::AudioClip* land = nullptr;
  eng::AudioClip* zipPointJump = nullptr;
  eng::AudioClip* specialGroundSmash = nullptr;
  float sfxVolume = 1;

  template <class V>
  void Fields(V& v) {
    v("attackSoundHit", attackSoundHit);
    v("attackSoundMiss", attackSoundMiss);
    v("hitSounds", hitSounds);
    v("swingSounds", swingSounds);
    v("footsteps", footsteps);
    v("windAmbient", windAmbient);
    v("jumpWhoosh", jumpWhoosh);
    v("land", land);
    v("zipPointJump", zipPointJump);
    v("specialGroundSmash", specialGroundSmash);
    v("sfxVolume", sfxVolume);
  }

  void Update() override;

  void PlayAttackSound(bool hit);
  void PlayHitSound();
  void PlaySwingSound();
  void PlayJumpFromSwingSound(float vol = 1);
  void PlaySpecialSound();
  void PlayZipPointJumpSound();
  void PlayFootStep(float vol = 0.3f);
  void PlayLandSound();
  void PlayWindAmbient(bool play);

  // Unchecked by the setting. Null (with a warning from the audio layer) without a clip; an empty
  // list plays nothing.
  eng::AudioSource* Play2DClipAtPoint(eng::AudioClip* clip, float volume);
  eng::AudioSource* Play2DClipAtPoint(const std::vector<eng::AudioClip*>& clips, float volume);

  float targetWindAmbientVolume() const { return targetWindAmbientVol_; }

 private:
  bool Muted() const;
  void PlayIfAllowed(eng::AudioClip* clip, float volume);
  void PlayIfAllowed(const std::vector<eng::AudioClip*>& clips, float volume);

  float targetWindAmbientVol_ = 0;
};

}  // namespace game
