#pragma once
// Where the audio system sends what plays: the back end. Headless runs use NullAudioOutput; the
// window hands the system an AudioMixer and feeds the mixer's samples to the sound device. Every
// call comes from the main thread; a back end that renders on another thread locks for itself.
#include <cstdint>

#include "engine/audio/synth_sound.h"

namespace eng {

using VoiceId = std::uint32_t;  // 0 is no voice

struct VoiceStart {
  SynthSound sound;
  float length = 1;  // seconds at pitch 1
  bool loop = false;
  float pitch = 1;
  float offset = 0;  // seconds into the clip
  float gain = 1;    // 0..1, volume with distance already applied
  float pan = 0;     // -1 left .. 1 right
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // A start with an id already playing replaces that voice.
  virtual void StartVoice(VoiceId id, const VoiceStart& start) = 0;
  // Unknown ids (voices that ended on their own) are ignored by every call below.
  virtual void StopVoice(VoiceId id) = 0;
  virtual void SetVoiceGain(VoiceId id, float gain, float pan) = 0;
  virtual void SetVoicePitch(VoiceId id, float pitch) = 0;
  virtual void SetVoicePaused(VoiceId id, bool paused) = 0;
};

// Plays nothing: headless runs, and a window whose sound device would not open.
class NullAudioOutput final : public AudioOutput {
 public:
  void StartVoice(VoiceId, const VoiceStart&) override {}
  void StopVoice(VoiceId) override {}
  void SetVoiceGain(VoiceId, float, float) override {}
  void SetVoicePitch(VoiceId, float) override {}
  void SetVoicePaused(VoiceId, bool) override {}
};

}  // namespace eng
