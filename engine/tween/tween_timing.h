#pragma once
// How a scene tween runs: its length, its delay, its ease and its clock. Data that gives a
// negative or non-finite time fails to load, naming the file, the object and the field.
#include <cmath>
#include <string>

#include "engine/data/fields.h"
#include "engine/tween/ease.h"

namespace eng {

struct TweenTiming {
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  bool realTime = false;  // runs on while the game is paused or slowed

  template <class V>
  void Fields(V& v) {
    v("duration", duration);
    v("delay", delay);
    v("ease", ease);
    v("realTime", realTime);
  }

  // Empty when the values hold together.
  std::string Problem() const {
    if (!(std::isfinite(duration) && duration >= 0)) return "duration must be 0 or more seconds";
    if (!(std::isfinite(delay) && delay >= 0)) return "delay must be 0 or more seconds";
    return {};
  }
};

template <>
struct FieldCodec<TweenTiming> {
  static void Read(const nlohmann::json& j, TweenTiming& v, LoadContext& ctx) {
    ReadFieldsFromJson(v, j, ctx);
    const std::string problem = v.Problem();
    if (!problem.empty()) ctx.Fail(problem);
  }
  static void Write(const TweenTiming& v, std::string& out) {
    out += '{';
    InlineFieldWriter writer(out);
    const_cast<TweenTiming&>(v).Fields(writer);
    out += '}';
  }
};

}  // namespace eng
