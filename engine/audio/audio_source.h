#pragma once
// A component that plays clips from its object. While it plays, the world's AudioSystem holds a
// voice for it, advances the clip's time by the game time scaled by the pitch, and ends the voice
// once a clip that does not loop has run its length (at time scale 0 nothing ends). Disabling the
// component or deactivating its object stops it; enabling it plays its clip again when
// playOnAwake is set. Volume, pitch and spatial blend may change while it plays.
//
// spatialBlend 0 is a 2D sound at its volume; 1 is heard from the object's position relative to
// the listener, fading with distance and panned to the side it comes from.
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"

namespace eng {

class AudioSystem;
class OneShotPool;

class AudioSource : public Component {
  SF_TYPE(AudioSource)

  static constexpr float kMaxPitch = 3;

  template <class V>
  void Fields(V& v) {
    v("clip", clip_);
    v("volume", volume_);
    v("pitch", pitch_);
    v("loop", loop_);
    v("spatialBlend", spatialBlend_);
    v("playOnAwake", playOnAwake_);
    v("mute", mute_);
  }

  ~AudioSource() override;

  void OnEnable() override;
  void OnDisable() override;

  AudioClip* clip() const { return clip_; }
  // A different clip stops the one playing.
  void SetClip(AudioClip* clip);
  // Values are kept as given; playback uses volume and spatialBlend clamped to 0..1 and pitch to
  // 0..kMaxPitch (non-numbers count as 0).
  float volume() const { return volume_; }
  void SetVolume(float volume) { volume_ = volume; }
  float pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend) { spatialBlend_ = blend; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  // A muted source goes on playing (its time runs) but is not heard.
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }

  // Starts the clip from the beginning (again, if it plays); one-shots go on. A warning when the
  // source is disabled or inactive or has no clip.
  void Play();
  // Ends the clip and every one-shot of this source.
  void Stop();
  // Holds the clip and the one-shots where they are, until UnPause.
  void Pause();
  void UnPause();
  // The clip or a one-shot is playing (not paused).
  bool isPlaying() const { return unpausedVoices_ > 0; }
  // Seconds into the clip; 0 when it does not play.
  float time() const;
  // Plays clip once over whatever plays, at volume times volumeScale, without touching clip().
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1);

  // A 3D source on an object "One shot audio" at position that plays clip once. The source is
  // the caller's until the clip ends (or is stopped); then the world's one-shot pool hands it to
  // a later one-shot (see OneShotPool). Nullptr, with a warning, without a clip, and when no
  // voice is free.
  static AudioSource* PlayClipAtPoint(World& world, AudioClip* clip, const Vec3& position,
                                      float volume = 1);
  // The same as a 2D sound on an object of the given name.
  static AudioSource* PlayClip2D(World& world, AudioClip* clip, float volume = 1,
                                 std::string_view objectName = "One shot audio");

  // What playback uses, after clamping.
  float EffectiveVolume() const;
  float EffectivePitch() const;
  float EffectiveSpatialBlend() const;

 private:
  friend class AudioSystem;
  friend class OneShotPool;

  static AudioSource* PlayTemporary(World& world, AudioClip* clip, const Vec3& position,
                                    float volume, float spatialBlend, std::string_view objectName);
  bool CanPlay(const char* operation) const;

  AudioClip* clip_ = nullptr;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  float spatialBlend_ = 0;
  bool playOnAwake_ = true;
  bool mute_ = false;

  // Kept by the AudioSystem.
  AudioSystem* system_ = nullptr;
  int mainVoice_ = -1;
  int voices_ = 0;
  int unpausedVoices_ = 0;

  // Kept by the one-shot pool, for the sources it owns.
  OneShotPool* pool_ = nullptr;
  bool oneShotBusy_ = false;
};

}  // namespace eng
