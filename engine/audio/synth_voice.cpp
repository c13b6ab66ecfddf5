#include "engine/audio/synth_voice.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/mathf.h"

namespace eng {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// NaN fails every comparison and lands on lo.
float ClampOrLow(float v, float lo, float hi) { return v >= lo ? std::min(v, hi) : lo; }

// Sounds from data are checked as they load; ones made in code are held to the same ranges here,
// so a stray NaN silences one voice instead of poisoning the whole mix.
SynthSound Sanitized(SynthSound s) {
  s.frequency = ClampOrLow(s.frequency, 0, SynthSound::kMaxFrequency);
  s.endFrequency = ClampOrLow(s.endFrequency, 0, SynthSound::kMaxFrequency);
  s.gain = ClampOrLow(s.gain, 0, 1);
  s.attack = ClampOrLow(s.attack, 0, SynthSound::kMaxEnvelope);
  s.release = ClampOrLow(s.release, 0, SynthSound::kMaxEnvelope);
  return s;
}

}  // namespace

void SynthVoice::Start(const SynthSound& sound, float lengthSeconds, bool loop, float pitch,
                       float offsetSeconds, std::uint32_t seed) {
  sound_ = Sanitized(sound);
  length_ = ClampOrLow(lengthSeconds, 0, std::numeric_limits<float>::max());
  loop_ = loop;
  SetPitch(pitch);
  position_ = ClampOrLow(offsetSeconds, 0, length_);
  elapsed_ = position_;
  phase_ = 0;
  held_ = 0;
  noise_ = seed | 1u;  // xorshift must not start at 0
  finished_ = length_ <= 0 || (!loop_ && position_ >= length_);
}

void SynthVoice::SetPitch(float pitch) {
  pitch_ = ClampOrLow(pitch, 0, std::numeric_limits<float>::max());
}

float SynthVoice::Next(float sampleRate) {
  if (finished_ || !(sampleRate > 0)) return 0;
  const float sample = Oscillator(sampleRate) * sound_.gain * Envelope();
  const float step = pitch_ / sampleRate;
  position_ += step;
  elapsed_ += step;
  if (position_ >= length_) {
    if (loop_) {
      position_ = std::fmod(position_, length_);
    } else {
      finished_ = true;
    }
  }
  return sample;
}

float SynthVoice::Envelope() const {
  float level = 1;
  if (sound_.attack > 0) level = std::min(level, elapsed_ / sound_.attack);
  if (!loop_ && sound_.release > 0) level = std::min(level, (length_ - position_) / sound_.release);
  return Mathf::Clamp01(level);
}

float SynthVoice::Oscillator(float sampleRate) {
  float frequency = sound_.frequency;
  if (sound_.kind == SynthKind::Sweep) {
    frequency = Mathf::Lerp(sound_.frequency, sound_.endFrequency, position_ / length_);
  }
  const double cycles = static_cast<double>(frequency) * pitch_ / sampleRate;
  if (sound_.kind == SynthKind::Noise) {
    // frequency 0 draws every sample (white noise); lower rates give a rumble.
    phase_ += cycles;
    if (frequency <= 0 || phase_ >= 1) {
      phase_ -= std::floor(phase_);
      held_ = NoiseLevel();
    }
    return held_;
  }
  const float sample = static_cast<float>(std::sin(kTwoPi * phase_));
  phase_ += cycles;
  phase_ -= std::floor(phase_);
  return sample;
}

float SynthVoice::NoiseLevel() {
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

}  // namespace eng
