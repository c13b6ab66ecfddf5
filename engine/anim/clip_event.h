#pragma once
// A named moment of a clip: at its normalized time (0 the start, 1 the end) the playing state's
// handler of that name runs, or else the operation of that name on the animated object's
// components, with the argument. Authored in a clip table:
//   {"normalizedTime": 0.42, "name": "HitCheck", "argument": 2}
#include <string>

#include "engine/core/named_ops.h"
#include "engine/data/field_codec.h"

namespace eng {

struct ClipEvent {
  float normalizedTime = 0;
  std::string name;
  OpArg argument;  // monostate when the event carries none
};

// Read by hand rather than through a field list, because the argument may be of any kind an
// operation takes (none, int, float, bool or string).
template <>
struct FieldCodec<ClipEvent> {
  static void Read(const nlohmann::json& j, ClipEvent& v, LoadContext& ctx);
  static void Write(const ClipEvent& v, std::string& out);
};

}  // namespace eng
