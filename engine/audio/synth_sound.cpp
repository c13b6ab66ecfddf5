/*
 * Reads and writes a clip's synthesized sound as JSON: Read starts from the defaults, fills in the
 * fields, then holds each number to its range.
 */
#include "engine/audio/synth_sound.h"

#include <string_view>

#include "engine/data/enum_registry.h"
#include "engine/data/field_dumper.h"

SF_REGISTER_ENUM(eng::SynthKind, "Eng.SynthKind", Tone, Noise, Sweep);

namespace eng {
namespace {

void CheckRange(LoadContext& ctx, std::string_view field, float value, float lo, float hi) {
  // Written as a test for being inside, so NaN, which fails both comparisons, is reported too. The
  // bounds themselves pass: a gain of 1 is fine.
  if (value >= lo && value <= hi) return;
  LoadContext::FieldScope scope(ctx, field);
  std::string problem = "must lie between ";
  codec::WriteFloat(lo, problem);
  problem += " and ";
  codec::WriteFloat(hi, problem);
  problem += ", got ";
  codec::WriteFloat(value, problem);
  ctx.Fail(problem);
}

}  // namespace

void FieldCodec<SynthSound>::Read(const nlohmann::json& j, SynthSound& v, LoadContext& ctx) {
  v = SynthSound{};
  ReadFieldsFromJson(v, j, ctx);
  CheckRange(ctx, "frequency", v.frequency, 0, SynthSound::kMaxFrequency);
  CheckRange(ctx, "endFrequency", v.endFrequency, 0, SynthSound::kMaxFrequency);
  CheckRange(ctx, "gain", v.gain, 0, 1);
  CheckRange(ctx, "attack", v.attack, 0, SynthSound::kMaxEnvelope);
  CheckRange(ctx, "release", v.release, 0, SynthSound::kMaxEnvelope);
}

void FieldCodec<SynthSound>::Write(const SynthSound& v, std::string& out) {
  out += '{';
  InlineFieldWriter writer(out);
  // Fields is non-const because Read fills the sound through the same list, so writing needs the
  // cast.
  const_cast<SynthSound&>(v).Fields(writer);
  out += '}';
}

}  // namespace eng
