#pragma once
// A sound the game plays, as a settings asset in data/assets (audio/clips.json by habit):
//   {"type": "Eng.AudioClip", "name": "JumpWhoosh",
//    "fields": {"length": 0.35, "sound": {"kind": "Sweep", "frequency": 900, "endFrequency": 250}}}
// Fields that hold a clip name it: {"asset": "JumpWhoosh"}. The length is how long the clip plays
// at pitch 1, in seconds of game time.
#include <string>

#include "engine/audio/synth_sound.h"
#include "engine/data/asset.h"
#include "engine/data/register_type.h"

namespace eng {

// A clip length that must be above zero: checked as it is read, so a bad file names the field.
struct ClipLength {
  static constexpr float kMaxSeconds = 3600;
  float seconds = 1;
};

template <>
struct FieldCodec<ClipLength> {
  static void Read(const nlohmann::json& j, ClipLength& v, LoadContext& ctx);
  static void Write(const ClipLength& v, std::string& out) { codec::WriteFloat(v.seconds, out); }
};

class AudioClip : public Asset {
  SF_TYPE(AudioClip)

  template <class V>
  void Fields(V& v) {
    v("length", length_);
    v("sound", sound_);
  }

  AudioClip() = default;
  // A clip made in code (no name); lengths not above zero count as the shortest clip.
  AudioClip(float lengthSeconds, const SynthSound& sound);

  float length() const { return length_.seconds; }
  const SynthSound& sound() const { return sound_; }

 private:
  ClipLength length_;
  SynthSound sound_;
};

}  // namespace eng
