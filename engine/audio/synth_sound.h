#pragma once
// What a clip sounds like. We ship no sound files: every clip names a small synthesized sound
// that the mixer renders sample by sample.
//   {"kind": "Sweep", "frequency": 900, "endFrequency": 200, "gain": 0.4,
//    "attack": 0.005, "release": 0.05}
// Values out of range are load errors, so a typo cannot produce a painful sound.
#include <string>

#include "engine/data/field_codec.h"
#include "engine/data/field_copier.h"
#include "engine/data/json_field_reader.h"

namespace eng {

enum class SynthKind {
  Tone,   // a sine at frequency
  Noise,  // random levels, a new one frequency times a second (0: every sample)
  Sweep,  // a sine gliding from frequency to endFrequency over the clip's length
};

struct SynthSound {
  static constexpr float kMaxFrequency = 20000;  // Hz
  static constexpr float kMaxEnvelope = 60;      // seconds

  SynthKind kind = SynthKind::Tone;
  float frequency = 440;
  float endFrequency = 440;
  float gain = 0.5f;      // peak amplitude, 0..1
  float attack = 0.005f;  // seconds of fade-in at the start
  float release = 0.02f;  // seconds of fade-out before the end of a clip that does not loop

  template <class V>
  void Fields(V& v) {
    v("kind", kind);
    v("frequency", frequency);
    v("endFrequency", endFrequency);
    v("gain", gain);
    v("attack", attack);
    v("release", release);
  }
};

template <>
struct FieldCodec<SynthSound> {
  static void Read(const nlohmann::json& j, SynthSound& v, LoadContext& ctx);
  static void Write(const SynthSound& v, std::string& out);
  static void Copy(SynthSound& dst, const SynthSound& src, CloneMap&) { dst = src; }
};

}  // namespace eng
