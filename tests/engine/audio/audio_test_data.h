#pragma once
// Test clips written to a data directory of the test's own and indexed as settings assets, so
// tests play clips by name as the game does; and an output that records what it is told.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "tests/support/temp_data_dir.h"

namespace eng {
class World;
}

namespace eng::test {

class AudioTestData : public TempDataDir {
 public:
  // Beep: 0.5 s tone. Long: 2 s tone. Loop: 1 s tone. Whoosh: 0.25 s sweep. Indexed into
  // world's data set; world must outlive every call below.
  explicit AudioTestData(World& world);
  ~AudioTestData();

  // Indexes the directory's assets again (after writing more).
  void Reindex() const;
  AudioClip& Clip(std::string_view name) const;

 private:
  World& world_;
};

struct OutputCall {
  enum Kind { Start, Stop, Gain, Pitch, Pause };
  OutputCall(Kind k, VoiceId voice) : kind(k), id(voice) {}

  Kind kind;
  VoiceId id;
  VoiceStart start;
  float gain = 0;
  float pan = 0;
  float pitch = 0;
  bool paused = false;
};

class RecordingOutput final : public AudioOutput {
 public:
  void StartVoice(VoiceId id, const VoiceStart& start) override;
  void StopVoice(VoiceId id) override;
  void SetVoiceGain(VoiceId id, float gain, float pan) override;
  void SetVoicePitch(VoiceId id, float pitch) override;
  void SetVoicePaused(VoiceId id, bool paused) override;

  // The voice's start, with every gain change since applied; nullptr if it never started.
  bool Current(VoiceId id, float& gain, float& pan) const;
  int Count(OutputCall::Kind kind) const;

  std::vector<OutputCall> calls;
};

}  // namespace eng::test
