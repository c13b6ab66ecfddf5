#pragma once
// One playing synthesized sound, rendered a sample at a time. Pure arithmetic with no allocation,
// so the mixer can run it on the audio device's thread.
#include <cstdint>

#include "engine/audio/synth_sound.h"

namespace eng {

class SynthVoice {
 public:
  // offsetSeconds starts part-way into the clip (a voice moved to a new output keeps its place).
  void Start(const SynthSound& sound, float lengthSeconds, bool loop, float pitch,
             float offsetSeconds, std::uint32_t seed);
  // Pitch scales both the frequencies and how fast the clip's time runs; below 0 counts as 0.
  void SetPitch(float pitch);

  // The next sample in -gain..gain; 0 once a clip that does not loop has ended.
  float Next(float sampleRate);
  bool finished() const { return finished_; }
  float position() const { return position_; }  // seconds into the clip

 private:
  float Envelope() const;
  float Oscillator(float sampleRate);
  float NoiseLevel();

  SynthSound sound_;
  float length_ = 1;
  bool loop_ = false;
  float pitch_ = 1;
  float position_ = 0;  // wraps when looping
  float elapsed_ = 0;   // never wraps: the attack plays once
  double phase_ = 0;    // 0..1 of the current cycle
  float held_ = 0;      // the noise level being held
  std::uint32_t noise_ = 1;
  bool finished_ = true;
};

}  // namespace eng
