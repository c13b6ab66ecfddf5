#pragma once
// One clip of a character's clip table: its length, whether it loops, the velocity its root
// moves at (metres per second at speed 1, in the animated object's own frame) and its events in
// time order. There is no pose data: the clip is known by name and phase.
#include <string>
#include <vector>

#include "engine/anim/clip_event.h"
#include "engine/data/field_codec.h"
#include "engine/data/field_copier.h"
#include "engine/data/json_field_reader.h"
#include "engine/math/vec3.h"

namespace eng {

struct AnimClip {
  std::string name;
  float length = 1;  // seconds, above zero
  bool loop = false;
  Vec3 rootMotion;
  std::vector<ClipEvent> events;  // sorted by time when loaded; equal times keep their order

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("length", length);
    v("loop", loop);
    v("rootMotion", rootMotion);
    v("events", events);
  }
};

// A clip is checked as it is read: a name, a positive length, events sorted.
template <>
struct FieldCodec<AnimClip> {
  static void Read(const nlohmann::json& j, AnimClip& v, LoadContext& ctx);
  static void Write(const AnimClip& v, std::string& out);
  static void Copy(AnimClip& dst, const AnimClip& src, CloneMap& map) { CopyFields(dst, src, map); }
};

// The clip list of a table: each clip as above, and no name twice.
template <>
struct FieldCodec<std::vector<AnimClip>> {
  static void Read(const nlohmann::json& j, std::vector<AnimClip>& v, LoadContext& ctx);
  static void Write(const std::vector<AnimClip>& v, std::string& out);
};

}  // namespace eng
