#pragma once
// A trail left behind a moving object: while emitting, a point is laid wherever the object has
// moved at least minVertexDistance from the last one, and each point fades out of the trail
// `time` seconds (game time) after it was laid. Points sit in a ring that grows to the longest
// trail seen (at most kMaxPoints, then the oldest go first), so steady trails allocate nothing.
//
// The world's FxSystem lays the points at the end of each frame, after everything has moved. The
// renderer draws from the oldest point to the newest and on to headPosition(), where the object
// is now. Disabling the component or deactivating its object clears the trail.
#include <vector>

#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"
#include "engine/math/vec3.h"

namespace eng {

class FxSystem;

class TrailRenderer : public Component {
  SF_TYPE(TrailRenderer)

  static constexpr int kMaxPoints = 4096;

  template <class V>
  void Fields(V& v) {
    v("time", time_);
    v("minVertexDistance", minVertexDistance_);
    v("startWidth", startWidth_);
    v("endWidth", endWidth_);
    v("startColor", startColor_);
    v("endColor", endColor_);
    v("emitting", emitting_);
  }

  ~TrailRenderer() override;
  void OnEnable() override;
  void OnDisable() override;

  float time() const { return time_; }  // seconds a point stays
  void SetTime(float seconds) { time_ = seconds; }
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
  // Not emitting lays no new points; the ones laid still fade out on time.
  bool emitting() const { return emitting_; }
  void SetEmitting(bool on) { emitting_ = on; }
  float startWidth() const { return startWidth_; }  // at the head
  float endWidth() const { return endWidth_; }      // at the oldest point
  void SetWidths(float start, float end);
  const Color& startColor() const { return startColor_; }
  const Color& endColor() const { return endColor_; }
  void SetColors(const Color& start, const Color& end);
  void Clear();

  // --- for the renderer (index 0 is the oldest point) ---
  int positionCount() const { return count_; }
  // Checked: the origin, with an error, for an index out of range.
  Vec3 GetPosition(int index) const;
  // Seconds since the point was laid, as of the last frame end; checked like GetPosition.
  float PointAge(int index) const;
  Vec3 headPosition() const;

 private:
  friend class FxSystem;

  struct Point {
    Vec3 position;
    double time = 0;
  };

  void Sample(double now);
  void Push(const Vec3& position, double now);
  void Grow();
  bool CheckIndex(int index, const char* operation) const;
  const Point& At(int index) const;

  float time_ = 5;
  float minVertexDistance_ = 0.1f;
  float startWidth_ = 1;
  float endWidth_ = 0;
  Color startColor_ = Color::white;
  Color endColor_ = {1, 1, 1, 0};
  bool emitting_ = true;

  std::vector<Point> ring_;
  int oldest_ = 0;
  int count_ = 0;
  double now_ = 0;

  FxSystem* system_ = nullptr;
  int activeIndex_ = -1;
};

}  // namespace eng
