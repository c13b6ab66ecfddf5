#pragma once
// A line through a list of points, drawn by the renderer as a camera-facing strip whose width and
// colour run from the start values at the first point to the end values at the last. Points are
// world positions with useWorldSpace (the default), else in the object's own space. Enabled lines
// on active objects are listed by the world's FxSystem for the renderer.
//
// Indexes are checked: a point outside 0..positionCount-1 is refused with an error naming the
// object, so a bad index from game data shows up instead of writing past the end.
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"
#include "engine/math/vec3.h"

namespace eng {

class FxSystem;

class LineRenderer : public Component {
  SF_TYPE(LineRenderer)

  static constexpr int kMaxPositions = 65536;

  template <class V>
  void Fields(V& v) {
    v("positions", positions_);
    v("startWidth", startWidth_);
    v("endWidth", endWidth_);
    v("startColor", startColor_);
    v("endColor", endColor_);
    v("useWorldSpace", useWorldSpace_);
  }

  ~LineRenderer() override;
  void OnEnable() override;
  void OnDisable() override;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin. Below 0 or above kMaxPositions is an error and is clamped.
  void SetPositionCount(int count);
  // False, with an error, for an index out of range.
  bool SetPosition(int index, const Vec3& position);
  // The origin, with an error, for an index out of range.
  Vec3 GetPosition(int index) const;
  // Replaces every point (at most kMaxPositions are kept).
  void SetPositions(std::span<const Vec3> positions);
  // Copies up to out.size() points; returns how many.
  int GetPositions(std::span<Vec3> out) const;

  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void SetWidths(float start, float end);
  void SetStartWidth(float width) { startWidth_ = width; }
  void SetEndWidth(float width) { endWidth_ = width; }
  const Color& startColor() const { return startColor_; }
  const Color& endColor() const { return endColor_; }
  void SetColors(const Color& start, const Color& end);
  void SetStartColor(const Color& color) { startColor_ = color; }
  void SetEndColor(const Color& color) { endColor_ = color; }
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }

  // --- for the renderer ---
  std::span<const Vec3> positions() const { return positions_; }
  Vec3 WorldPosition(int index) const;  // checked like GetPosition

 private:
  friend class FxSystem;
  bool CheckIndex(int index, const char* operation) const;

  std::vector<Vec3> positions_;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  Color startColor_ = Color::white;
  Color endColor_ = Color::white;
  bool useWorldSpace_ = true;

  FxSystem* system_ = nullptr;
  int activeIndex_ = -1;
};

}  // namespace eng
