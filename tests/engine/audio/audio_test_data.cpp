/*
 * Writes four small audio clips as JSON into a temporary data directory, indexes that directory
 * into a world and loads clips from it by name. Beside it, a recording audio output appends one
 * entry to a list for each voice call. Tests read that list directly, count it by kind, or replay
 * it to get a voice's present gain and pan.
 */
#include "tests/engine/audio/audio_test_data.h"

#include <stdexcept>

#include "engine/data/assets.h"

namespace eng::test {
namespace {

constexpr const char* kClips = R"([
  {"type": "Eng.AudioClip", "name": "Beep",
   "fields": {"length": 0.5, "sound": {"kind": "Tone", "frequency": 440}}},
  {"type": "Eng.AudioClip", "name": "Long",
   "fields": {"length": 2, "sound": {"kind": "Tone", "frequency": 220}}},
  {"type": "Eng.AudioClip", "name": "Loop",
   "fields": {"length": 1, "sound": {"kind": "Noise", "frequency": 0, "gain": 0.3}}},
  {"type": "Eng.AudioClip", "name": "Whoosh",
   "fields": {"length": 0.25,
              "sound": {"kind": "Sweep", "frequency": 900, "endFrequency": 250}}}
])";

}  // namespace

AudioTestData::AudioTestData(World& world) : world_(world) {
  Write("assets/audio/clips.json", kClips);
  // Has to follow the write, since indexing is what lets the new file's clips be found by name.
  Reindex();
}

AudioTestData::~AudioTestData() = default;

void AudioTestData::Reindex() const { Assets::SetDataDir(world_, path()); }

AudioClip& AudioTestData::Clip(std::string_view name) const {
  AudioClip* clip = Assets::Load<AudioClip>(world_, name);
  if (!clip) throw std::runtime_error("no test clip " + std::string(name));
  return *clip;
}

void RecordingOutput::StartVoice(VoiceId id, const VoiceStart& start) {
  // Copies the start's gain and pan into the entry's own fields, so the replay in Current can
  // treat a start and a later gain change alike.
  OutputCall c(OutputCall::Start, id);
  c.start = start;
  c.gain = start.gain;
  c.pan = start.pan;
  calls.push_back(c);
}

void RecordingOutput::StopVoice(VoiceId id) { calls.emplace_back(OutputCall::Stop, id); }

void RecordingOutput::SetVoiceGain(VoiceId id, float gain, float pan) {
  OutputCall c(OutputCall::Gain, id);
  c.gain = gain;
  c.pan = pan;
  calls.push_back(c);
}

void RecordingOutput::SetVoicePitch(VoiceId id, float pitch) {
  OutputCall c(OutputCall::Pitch, id);
  c.pitch = pitch;
  calls.push_back(c);
}

void RecordingOutput::SetVoicePaused(VoiceId id, bool paused) {
  OutputCall c(OutputCall::Pause, id);
  c.paused = paused;
  calls.push_back(c);
}

bool RecordingOutput::Current(VoiceId id, float& gain, float& pan) const {
  bool started = false;
  // The last start or gain change wins: a start at 0.5 followed by a gain of 0.2 gives 0.2. With
  // neither for this id, the caller's gain and pan stay untouched.
  for (const OutputCall& c : calls) {
    if (c.id != id) continue;
    if (c.kind == OutputCall::Start) started = true;
    if (c.kind == OutputCall::Start || c.kind == OutputCall::Gain) {
      gain = c.gain;
      pan = c.pan;
    }
  }
  return started;
}

int RecordingOutput::Count(OutputCall::Kind kind) const {
  int n = 0;
  for (const OutputCall& c : calls) n += c.kind == kind ? 1 : 0;
  return n;
}

}  // namespace eng::test
