/*
 * Registers the clip asset and checks its length: one read from JSON that is not above zero is
 * reported, one passed in code is clamped.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>

SF_REGISTER(eng::AudioClip, "Eng.AudioClip", SF_BASES(eng::Asset));

namespace eng {
namespace {

constexpr float kShortestClip = 0.001f;

}  // namespace

void FieldCodec<ClipLength>::Read(const nlohmann::json& j, ClipLength& v, LoadContext& ctx) {
  const double seconds = codec::ReadDouble(j, ctx, ClipLength::kMaxSeconds);
  // Negated so that a NaN fails as well.
  if (!(seconds > 0)) ctx.Fail("a clip's length must be above 0 seconds, got " + DescribeJson(j));
  v.seconds = static_cast<float>(seconds);
}

AudioClip::AudioClip(float lengthSeconds, const SynthSound& sound) : sound_(sound) {
  // A NaN fails the test and becomes kShortestClip; 5000 becomes 3600.
  length_.seconds = lengthSeconds > kShortestClip ? std::min(lengthSeconds, ClipLength::kMaxSeconds)
                                                  : kShortestClip;
}

}  // namespace eng
