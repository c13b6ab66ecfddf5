#pragma once
// The software mixer behind the window's sound device: a fixed table of synthesized voices mixed
// into interleaved stereo float samples. The device callback only calls Mix; the main thread's
// voice commands and the device thread's Mix take one lock, and neither allocates.
//
// A stopped voice fades out over a few milliseconds instead of cutting off with a click, and
// gain changes ramp across one buffer. The sum is limited to -1..1 (and a non-finite sample
// becomes silence), so many loud voices clip instead of wrapping or blowing up the device.
#include <mutex>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/synth_voice.h"

namespace eng {

class AudioMixer final : public AudioOutput {
 public:
  static constexpr int kChannels = 2;
  static constexpr int kDefaultSampleRate = 48000;
  static constexpr int kDefaultVoices = 128;
  static constexpr float kStopFadeSeconds = 0.005f;

  explicit AudioMixer(int sampleRate = kDefaultSampleRate, int maxVoices = kDefaultVoices);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  void StartVoice(VoiceId id, const VoiceStart& start) override;
  void StopVoice(VoiceId id) override;
  void SetVoiceGain(VoiceId id, float gain, float pan) override;
  void SetVoicePitch(VoiceId id, float pitch) override;
  void SetVoicePaused(VoiceId id, bool paused) override;

  // 0..1 over everything.
  void SetMasterGain(float gain);
  // Fills frames * kChannels samples (left, right, left, ...). Safe to call from any thread.
  void Mix(float* out, int frames);

  int sampleRate() const { return sampleRate_; }
  int activeVoiceCount() const;

 private:
  struct Voice {
    VoiceId id = 0;  // 0: free
    SynthVoice synth;
    float left = 0;  // channel gains now
    float right = 0;
    float targetLeft = 0;  // and where they are heading
    float targetRight = 0;
    float fade = 1;  // falls to 0 once stopping
    bool stopping = false;
    bool paused = false;
    std::uint64_t started = 0;  // start order, for stealing the oldest
  };

  Voice* Find(VoiceId id);
  Voice& FreeSlot();
  void RenderVoice(Voice& voice, float* out, int frames);
  static void ChannelGains(float gain, float pan, float& left, float& right);

  mutable std::mutex mutex_;
  const int sampleRate_;
  const float fadeStep_;
  std::vector<Voice> voices_;
  std::uint64_t starts_ = 0;
  float master_ = 1;
};

}  // namespace eng
