#pragma once
// A smooth pseudo-random shake laid over a virtual camera's pose: each of the six channels
// (position x, y, z; pitch, yaw, roll) is a sum of three sine waves of unrelated frequencies with
// phases drawn from the seed, so it wanders without repeating visibly and is the same on every
// run. The amplitude gain scales the whole shake (0 is still; game code raises it for a hit), the
// frequency gain its speed.
#include <string>

#include "engine/camera/checked_fields.h"
#include "engine/math/vec3.h"

namespace eng {

struct CameraNoise {
  float amplitudeGain = 0;
  float frequencyGain = 1;
  Vec3 positionAmplitude{0.03f, 0.03f, 0.03f};  // metres at gain 1
  Vec3 rotationAmplitude{0.6f, 0.6f, 0.3f};     // degrees at gain 1: pitch, yaw, roll
  float frequency = 8;                          // waves per second at gain 1
  int seed = 0;

  template <class V>
  void Fields(V& v) {
    v("amplitudeGain", amplitudeGain);
    v("frequencyGain", frequencyGain);
    v("positionAmplitude", positionAmplitude);
    v("rotationAmplitude", rotationAmplitude);
    v("frequency", frequency);
    v("seed", seed);
  }

  std::string Problem() const;

  // The offsets at noise time t (seconds advanced by the frequency gain), in the camera's own
  // frame; zero while the amplitude gain is 0. Time is a double so that a shake hours into a run
  // is as smooth as the first.
  void Sample(double t, Vec3& positionOffset, Vec3& eulerOffset) const;
};

template <>
struct FieldCodec<CameraNoise> : CheckedStructCodec<CameraNoise> {};

}  // namespace eng
