#pragma once
// A number of particles emitted at once, time seconds into each cycle of the system.
#include "engine/data/field_codec.h"
#include "engine/data/json_field_reader.h"

namespace eng {

struct ParticleBurst {
  float time = 0;
  int count = 10;

  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("count", count);
  }
};

}  // namespace eng
