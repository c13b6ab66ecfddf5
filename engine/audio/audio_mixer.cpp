/*
 * Mixes a fixed table of voices into stereo samples. Commands find a voice by id under the lock
 * and mostly just set targets or flags; a later Mix carries them out, ramping gains and fading
 * stopped voices. RenderVoice frees a slot by setting its id to 0 once the sound has finished or
 * faded out, so an id can become unknown between two commands, which then ignore it.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace eng {
namespace {

constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 192000;
constexpr int kMaxVoices = 1024;

// A NaN fails the first comparison and becomes lo, which std::clamp would not ensure.
float Sanitize(float v, float lo, float hi) { return v >= lo ? (v <= hi ? v : hi) : lo; }

}  // namespace

// The fade step is per sample: at 48000 Hz the 0.005 s fade spans 240 samples, so each one takes
// off 1/240. It uses the clamped sampleRate_, which is declared before fadeStep_ and so is set
// first.
AudioMixer::AudioMixer(int sampleRate, int maxVoices)
    : sampleRate_(std::clamp(sampleRate, kMinSampleRate, kMaxSampleRate)),
      fadeStep_(1.0f / (kStopFadeSeconds * static_cast<float>(sampleRate_))),
      voices_(static_cast<std::size_t>(std::clamp(maxVoices, 1, kMaxVoices))) {}

void AudioMixer::ChannelGains(float gain, float pan, float& left, float& right) {
  // Balance rather than equal power: a centred voice plays at its full gain on both sides.
  gain = Sanitize(gain, 0, 1);
  pan = Sanitize(pan, -1, 1);
  // Only the side away from the sound is turned down: pan 0.5 at gain 1 gives left 0.5 and right
  // 1.
  left = gain * std::min(1.0f, 1.0f - pan);
  right = gain * std::min(1.0f, 1.0f + pan);
}

// Call with mutex_ held, as the pointer leads into the shared table. Id 0 is refused because it
// would match a free slot.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  if (id == 0) return nullptr;
  for (Voice& v : voices_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

AudioMixer::Voice& AudioMixer::FreeSlot() {
  // A free slot, else a voice already fading out, else the oldest.
  Voice* best = &voices_.front();
  for (Voice& v : voices_) {
    if (v.id == 0) return v;
    // Stopping outranks age: a fading voice that started ninth is taken before a playing one that
    // started second. Between two voices in the same state the lower start number wins.
    if (v.stopping != best->stopping) {
      if (v.stopping) best = &v;
    } else if (v.started < best->started) {
      best = &v;
    }
  }
  return *best;
}

void AudioMixer::StartVoice(VoiceId id, const VoiceStart& start) {
  if (id == 0) return;
  std::lock_guard lock(mutex_);
  Voice* existing = Find(id);
  Voice& v = existing ? *existing : FreeSlot();
  // Clears the fade, stopping and paused state of whatever held the slot before.
  v = Voice{};
  v.id = id;
  v.synth.Start(start.sound, start.length, start.loop, start.pitch, start.offset, id * 2654435761u);
  ChannelGains(start.gain, start.pan, v.targetLeft, v.targetRight);
  // A new voice begins at its target gain; left at 0 it would ramp up over the first buffer and
  // soften the attack.
  v.left = v.targetLeft;
  v.right = v.targetRight;
  v.started = ++starts_;
}

void AudioMixer::StopVoice(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->stopping = true;
}

void AudioMixer::SetVoiceGain(VoiceId id, float gain, float pan) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) ChannelGains(gain, pan, v->targetLeft, v->targetRight);
}

void AudioMixer::SetVoicePitch(VoiceId id, float pitch) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->synth.SetPitch(pitch);
}

void AudioMixer::SetVoicePaused(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->paused = paused;
}

void AudioMixer::SetMasterGain(float gain) {
  std::lock_guard lock(mutex_);
  master_ = Sanitize(gain, 0, 1);
}

int AudioMixer::activeVoiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

void AudioMixer::Mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  const int samples = frames * kChannels;
  std::fill(out, out + samples, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.id != 0 && !v.paused) RenderVoice(v, out, frames);
  }
  for (int i = 0; i < samples; ++i) {
    const float s = out[i] * master_;
    // The finite test comes first because std::clamp passes a NaN through.
    out[i] = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  }
}

void AudioMixer::RenderVoice(Voice& v, float* out, int frames) {
  const float rate = static_cast<float>(sampleRate_);
  // Ramps run over this buffer whatever its size: from 0 to 1 in 480 frames is 1/480 a frame. Mix
  // has already refused a frame count of 0, which would divide by zero here.
  const float stepLeft = (v.targetLeft - v.left) / static_cast<float>(frames);
  const float stepRight = (v.targetRight - v.right) / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i) {
    if (v.stopping) {
      v.fade -= fadeStep_;
      if (v.fade <= 0) break;
    }
    const float s = v.synth.Next(rate) * v.fade;
    v.left += stepLeft;
    v.right += stepRight;
    out[2 * i] += s * v.left;
    out[2 * i + 1] += s * v.right;
    if (v.synth.finished()) break;
  }
  v.left = v.targetLeft;  // no drift from summing the steps
  v.right = v.targetRight;
  // Frees the slot for FreeSlot; the caller holds the lock.
  if (v.synth.finished() || (v.stopping && v.fade <= 0)) v.id = 0;
}

}  // namespace eng
