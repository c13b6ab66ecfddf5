/*
 * Drives the mixer directly, with no world or sound device, and measures the stereo samples it
 * writes. Tests describe voices with Tone, start them and pull buffers through MixFrames, then
 * judge pitch by counting zero crossings and level by the peak over a range of frames. Voices
 * carry their position and gains from one buffer to the next, so the order of calls and the size
 * of each buffer matter. A finished or stopped voice leaves the active count only as frames are
 * mixed.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace eng {
namespace {

constexpr int kRate = 48000;

// Mixes frames into a fresh buffer of interleaved stereo.
std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
  // Filled with 7, far outside the unit range, so samples the mixer skips or merely adds to will
  // fail the checks on level.
  std::vector<float> out(static_cast<std::size_t>(frames) * AudioMixer::kChannels, 7.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

// Sign changes of one channel over frames [from, to).
int ZeroCrossings(const std::vector<float>& s, int channel, int from, int to) {
  int crossings = 0;
  for (int i = from + 1; i < to; ++i) {
    const float a = s[static_cast<std::size_t>(2 * (i - 1) + channel)];
    const float b = s[static_cast<std::size_t>(2 * i + channel)];
    // Zero counts as positive, so silence gives no crossings. A sine gives two per cycle: 440 Hz
    // over one second gives about 880.
    if ((a < 0) != (b < 0)) ++crossings;
  }
  return crossings;
}

// The largest absolute sample of one channel over frames [from, to), or 0 for an empty range. A
// NaN sample would not raise it, since the comparison in std::max is then false; the clipping test
// therefore checks isfinite separately.
float Peak(const std::vector<float>& s, int channel, int from, int to) {
  float peak = 0;
  for (int i = from; i < to; ++i) {
    peak = std::max(peak, std::fabs(s[static_cast<std::size_t>(2 * i + channel)]));
  }
  return peak;
}

// Attack and release are 0, so the tone has its full level from first frame to last and its peak
// can be compared with the gain. The gain set is the sound's; the voice's own gain stays at its
// default.
VoiceStart Tone(float frequency, float gain, bool loop = true, float length = 1) {
  VoiceStart v;
  v.sound.kind = SynthKind::Tone;
  v.sound.frequency = frequency;
  v.sound.gain = gain;
  v.sound.attack = 0;
  v.sound.release = 0;
  v.length = length;
  v.loop = loop;
  return v;
}

TEST(AudioMixerTest, AToneSoundsAtItsFrequencyTimesPitchAndAtItsGain) {
  struct Case {
    float frequency;
    float pitch;
    float gain;
  };
  const Case cases[] = {{440, 1, 0.5f}, {440, 2, 0.5f}, {1000, 1, 0.25f}, {300, 0.5f, 0.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frequency) + " Hz at pitch " + std::to_string(c.pitch));
    AudioMixer mixer(kRate);
    VoiceStart tone = Tone(c.frequency, c.gain);
    tone.pitch = c.pitch;
    mixer.StartVoice(1, tone);
    const std::vector<float> s = MixFrames(mixer, kRate);  // one second
    const float heard = c.frequency * c.pitch;
    // The tolerance covers a crossing gained or lost at the ends of the range. 300 Hz at pitch 0.5
    // is heard as 150 Hz and crosses 300 times.
    EXPECT_NEAR(ZeroCrossings(s, 0, 0, kRate), 2 * heard, 2);
    EXPECT_NEAR(ZeroCrossings(s, 1, 0, kRate), 2 * heard, 2);
    EXPECT_NEAR(Peak(s, 0, 0, kRate), c.gain, 0.01f);
  }
}

TEST(AudioMixerTest, PanAndGainChangesMoveTheVoiceBetweenTheSides) {
  AudioMixer mixer(kRate);
  VoiceStart tone = Tone(500, 0.5f);
  tone.pan = -1;
  mixer.StartVoice(1, tone);
  std::vector<float> s = MixFrames(mixer, 4800);
  EXPECT_NEAR(Peak(s, 0, 0, 4800), 0.5f, 0.01f);
  EXPECT_EQ(Peak(s, 1, 0, 4800), 0);

  // A change ramps over the next buffer instead of jumping, then holds.
  mixer.SetVoiceGain(1, 1, 1);
  s = MixFrames(mixer, 4800);
  // A straight ramp from 0.5 to 0 is still above 0.45 during the first 480 frames and at most 0.05
  // during the last 480. Each window holds five cycles of the 500 Hz tone, enough to reach its
  // peak.
  EXPECT_GT(Peak(s, 0, 0, 480), 0.4f);
  EXPECT_LT(Peak(s, 0, 4320, 4800), 0.06f);
  s = MixFrames(mixer, 4800);
  EXPECT_EQ(Peak(s, 0, 0, 4800), 0);
  EXPECT_NEAR(Peak(s, 1, 0, 4800), 0.5f, 0.01f);
}

TEST(AudioMixerTest, ManyLoudVoicesClipToTheUnitRangeAndBadValuesAreSilent) {
  AudioMixer mixer(kRate);
  // Eight equal tones started together run in step, so their sum would peak near 8 without the
  // limit.
  for (VoiceId id = 1; id <= 8; ++id) mixer.StartVoice(id, Tone(200, 1));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  VoiceStart broken = Tone(nan, nan);
  broken.gain = nan;
  broken.pitch = nan;
  broken.offset = nan;
  broken.pan = std::numeric_limits<float>::infinity();
  // One NaN added to the sum would spoil the sample for all the voices, which is why the good ones
  // play alongside.
  mixer.StartVoice(9, broken);
  const std::vector<float> s = MixFrames(mixer, 9600);
  for (const float sample : s) {
    ASSERT_TRUE(std::isfinite(sample));
    ASSERT_LE(std::fabs(sample), 1.0f);
  }
  EXPECT_EQ(Peak(s, 0, 0, 9600), 1.0f);  // clipped at the limit, not wrapped
  // Clipping flattens the tops: a clipped sine still crosses zero at its own rate.
  EXPECT_NEAR(ZeroCrossings(s, 0, 0, 9600), 2 * 200 * 0.2f, 2);

  mixer.SetMasterGain(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Peak(MixFrames(mixer, 480), 0, 0, 480), 0);
}

TEST(AudioMixerTest, AClipThatDoesNotLoopEndsAfterItsLengthAndFreesItsVoice) {
  struct Case {
    float pitch;
    int lastFrame;  // of a 0.1 s clip
  };
  // 0.1 s is 4800 frames at 48 kHz; pitch 2 runs through the clip twice as fast, in 2400.
  const Case cases[] = {{1, 4800}, {2, 2400}};
  for (const Case& c : cases) {
    SCOPED_TRACE("pitch " + std::to_string(c.pitch));
    AudioMixer mixer(kRate);
    VoiceStart blip = Tone(1000, 0.5f, false, 0.1f);
    blip.pitch = c.pitch;
    mixer.StartVoice(1, blip);
    const std::vector<float> s = MixFrames(mixer, 6000);
    // Without a release the level holds right up to the end. The few frames around the end itself
    // are left out of both windows, to allow for rounding.
    EXPECT_GT(Peak(s, 0, c.lastFrame - 200, c.lastFrame - 2), 0.4f);
    EXPECT_EQ(Peak(s, 0, c.lastFrame + 1, 6000), 0);
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
  }
}

TEST(AudioMixerTest, AStoppedVoiceFadesOutInsteadOfCuttingOff) {
  AudioMixer mixer(kRate);
  mixer.StartVoice(1, Tone(100, 1));
  MixFrames(mixer, 1000);
  mixer.StopVoice(1);
  const int fade = static_cast<int>(AudioMixer::kStopFadeSeconds * kRate);
  // Twice the fade's length, so the buffer holds the whole fade and an equal stretch that must be
  // silent.
  const std::vector<float> s = MixFrames(mixer, 2 * fade);
  EXPECT_GT(Peak(s, 0, 0, fade / 4), 0.5f);
  EXPECT_LT(Peak(s, 0, fade * 3 / 4, fade), 0.3f);
  EXPECT_EQ(Peak(s, 0, fade + 1, 2 * fade), 0);
  EXPECT_EQ(mixer.activeVoiceCount(), 0);
}

TEST(AudioMixerTest, ASweepGlidesFromItsStartToItsEndFrequency) {
  AudioMixer mixer(kRate);
  VoiceStart sweep = Tone(200, 0.5f, false, 1);
  sweep.sound.kind = SynthKind::Sweep;
  sweep.sound.endFrequency = 2000;
  mixer.StartVoice(1, sweep);
  const std::vector<float> s = MixFrames(mixer, kRate);
  // Over its first and last tenth of a second the mean frequencies are 290 Hz and 1910 Hz.
  EXPECT_NEAR(ZeroCrossings(s, 0, 0, kRate / 10), 2 * 29, 3);
  // At 0.95 s the glide stands at 200 + 1800 × 0.95 = 1910 Hz; a tenth of a second of it is 191
  // cycles of two crossings each.
  EXPECT_NEAR(ZeroCrossings(s, 0, kRate * 9 / 10, kRate), 2 * 191, 3);
}

TEST(AudioMixerTest, NoiseDrawsNewLevelsAtItsRate) {
  struct Case {
    float frequency;
    int minChanges;
    int maxChanges;
  };
  // Frequency 0 draws a new level for every frame, so nearly all of the 4799 neighbouring pairs
  // differ; two draws may happen to match. At 100 Hz a level lasts 480 frames, which makes about
  // ten changes.
  const Case cases[] = {{0, 4700, 4800}, {100, 9, 11}};  // over a tenth of a second
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frequency) + " Hz");
    AudioMixer mixer(kRate);
    VoiceStart noise = Tone(c.frequency, 0.5f);
    noise.sound.kind = SynthKind::Noise;
    mixer.StartVoice(1, noise);
    const std::vector<float> s = MixFrames(mixer, kRate / 10);
    int changes = 0;
    for (int i = 1; i < kRate / 10; ++i) changes += s[2 * i] != s[2 * (i - 1)] ? 1 : 0;
    EXPECT_GE(changes, c.minChanges);
    EXPECT_LE(changes, c.maxChanges);
    EXPECT_LE(Peak(s, 0, 0, kRate / 10), 0.5f);
  }
}

TEST(AudioMixerTest, AFullMixerGivesTheOldestVoiceToANewOne) {
  AudioMixer mixer(kRate, 2);
  mixer.StartVoice(1, Tone(100, 0.1f));
  mixer.StartVoice(2, Tone(100, 0.1f));
  mixer.StartVoice(3, Tone(100, 0.1f));
  EXPECT_EQ(mixer.activeVoiceCount(), 2);
  mixer.StopVoice(2);  // voice 1 is gone: stopping it would do nothing
  mixer.StopVoice(1);
  // Stopped voices fade first, so frames must be mixed before the count drops.
  MixFrames(mixer, 1000);
  EXPECT_EQ(mixer.activeVoiceCount(), 1);  // voice 3 plays on
}

}  // namespace
}  // namespace eng
