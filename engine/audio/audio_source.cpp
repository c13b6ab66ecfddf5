/*
 * Plays clips by asking the world's AudioSystem to start voices, and keeps only links to them. The
 * system sets system_ when a voice starts and clears it when the source's last voice ends, so
 * Stop, Pause and time do nothing, or give 0, on a silent source. Play and PlayOneShot first check
 * that the source is enabled and has a clip. The static one-shot calls need no source of their
 * own: they take one from the system's pool.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/one_shot_pool.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace eng {

SF_REGISTER(eng::AudioSource, "Eng.AudioSource", SF_BASES(eng::Component));

namespace {

// NaN fails every comparison and lands on lo.
float ClampOrLow(float v, float lo, float hi) { return v >= lo ? std::min(v, hi) : lo; }

}  // namespace

AudioSource::~AudioSource() {
  // Leaving the pool comes first, because ending the last voice below calls the pool back while
  // pool_ is set.
  if (pool_) pool_->Forget(*this);
  // An audio system that is destroyed first clears system_ and voices_, so this does not reach a
  // dead one.
  if (system_ && voices_ > 0) system_->StopAll(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

float AudioSource::EffectiveVolume() const { return ClampOrLow(volume_, 0, 1); }
// Pitch 5 plays at 3; a negative pitch plays at 0, which holds the clip's time still.
float AudioSource::EffectivePitch() const { return ClampOrLow(pitch_, 0, kMaxPitch); }
float AudioSource::EffectiveSpatialBlend() const { return ClampOrLow(spatialBlend_, 0, 1); }

void AudioSource::SetClip(AudioClip* clip) {
  if (clip == clip_) return;
  // Releases the main voice alone, so one-shots of this source go on.
  if (system_ && mainVoice_ >= 0) system_->Release(mainVoice_);
  clip_ = clip;
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  // Play reads loop_ when it starts a voice; one that is already playing has its own copy, which
  // must be changed too.
  if (system_) system_->SetMainLoop(*this, loop);
}

bool AudioSource::CanPlay(const char* operation) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource on \"") + gameObject().name() + "\": " + operation +
               " needs an enabled source on an active object");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!clip_) {
    Log::Warning("AudioSource on \"" + gameObject().name() + "\": Play without a clip");
    return;
  }
  AudioSystem& audio = world().Service<AudioSystem>();
  // Lifts a pause from the voices this source still has, so that held one-shots resume with the
  // new clip. PlayOneShot does not do this: its voice is heard while the paused ones stay held.
  audio.SetPaused(*this, false);
  // Start releases the old main voice itself, which is what makes a second Play begin again from
  // 0.
  audio.Start(*this, *clip_, 1, false);
}

void AudioSource::Stop() {
  if (system_ && voices_ > 0) system_->StopAll(*this);
}

void AudioSource::Pause() {
  if (system_) system_->SetPaused(*this, true);
}

void AudioSource::UnPause() {
  if (system_) system_->SetPaused(*this, false);
}

float AudioSource::time() const { return system_ ? system_->TimeOf(*this) : 0.0f; }

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!clip) {
    Log::Warning("AudioSource on \"" + gameObject().name() + "\": PlayOneShot without a clip");
    return;
  }
  world().Service<AudioSystem>().Start(*this, *clip, volumeScale, true);
}

AudioSource* AudioSource::PlayClipAtPoint(World& world, AudioClip* clip, const Vec3& position,
                                          float volume) {
  // Spatial blend 1 makes the sound fully 3D.
  return PlayTemporary(world, clip, position, volume, 1, "One shot audio");
}

AudioSource* AudioSource::PlayClip2D(World& world, AudioClip* clip, float volume,
                                     std::string_view objectName) {
  // With spatial blend 0 the position has no effect on the sound, so the origin will do.
  return PlayTemporary(world, clip, Vec3::zero, volume, 0, objectName);
}

AudioSource* AudioSource::PlayTemporary(World& world, AudioClip* clip, const Vec3& position,
                                        float volume, float spatialBlend,
                                        std::string_view objectName) {
  if (!clip) {
    Log::Warning("AudioSource: a one-shot needs a clip");
    return nullptr;
  }
  return world.Service<AudioSystem>().oneShots().Play(*clip, position, volume, spatialBlend,
                                                      objectName);
}

}  // namespace eng
