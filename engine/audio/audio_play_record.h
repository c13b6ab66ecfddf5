#pragma once
// One line of the audio journal: a sound that started, as tests and soak runs read it back.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vec3.h"

namespace eng {

struct AudioPlayRecord {
  std::string clip;        // the clip's asset name ("" for clips made in code)
  std::string object;      // the source's object name when it played
  Ref<GameObject> source;  // reads empty once that object is gone
  double time = 0;         // game time when it started
  float volume = 0;        // the source's volume times the one-shot's scale
  float pitch = 1;
  bool spatial = false;  // 3D (spatial blend above 0) or 2D
  bool oneShot = false;  // PlayOneShot rather than Play
  bool loop = false;
  bool muted = false;
  Vec3 position;  // the source's world position when it started
};

}  // namespace eng
