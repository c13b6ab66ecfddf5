/*
 * Holds a line's points and style and keeps the point list within its limits; the renderer reads
 * the result. OnEnable lists the component with the world's FxSystem, and OnDisable or the
 * destructor takes it out, with system_ telling whether it is listed. Access by index goes through
 * CheckIndex, which logs each refusal, so a caller gets false or the origin instead of memory out
 * of range.
 */
#include "engine/fx/line_renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/fx/fx_system.h"

namespace eng {

SF_REGISTER(eng::LineRenderer, "Eng.LineRenderer", SF_BASES(eng::Component));

LineRenderer::~LineRenderer() {
  if (system_) system_->RemoveLine(*this);
}

void LineRenderer::OnEnable() {
  // Fields hands the vector itself to its visitor, so points set that way bypass the limit in the
  // setters and are cut here.
  if (positions_.size() > static_cast<std::size_t>(kMaxPositions)) {
    Log::Error("LineRenderer on \"" + gameObject().name() +
               "\": " + std::to_string(positions_.size()) + " points; only the first " +
               std::to_string(kMaxPositions) + " are kept");
    positions_.resize(kMaxPositions);
  }
  world().Service<FxSystem>().AddLine(*this);
}

void LineRenderer::OnDisable() {
  if (system_) system_->RemoveLine(*this);
}

// A count of -3 becomes 0 and 70000 becomes 65536. Shrinking drops points from the end; growing
// leaves the existing ones as they are.
void LineRenderer::SetPositionCount(int count) {
  if (count < 0 || count > kMaxPositions) {
    Log::Error("LineRenderer on \"" + gameObject().name() + "\": positionCount " +
               std::to_string(count) + " is outside 0.." + std::to_string(kMaxPositions));
    count = std::clamp(count, 0, kMaxPositions);
  }
  positions_.resize(static_cast<std::size_t>(count));
}

bool LineRenderer::CheckIndex(int index, const char* operation) const {
  if (index >= 0 && index < positionCount()) return true;
  Log::Error("LineRenderer on \"" + gameObject().name() + "\": " + operation + " index " +
             std::to_string(index) + " is outside 0.." + std::to_string(positionCount() - 1) +
             " (positionCount " + std::to_string(positionCount()) + ")");
  return false;
}

bool LineRenderer::SetPosition(int index, const Vec3& position) {
  if (!CheckIndex(index, "SetPosition")) return false;
  positions_[static_cast<std::size_t>(index)] = position;
  return true;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (!CheckIndex(index, "GetPosition")) return Vec3::zero;
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
  if (positions.size() > static_cast<std::size_t>(kMaxPositions)) {
    Log::Error("LineRenderer on \"" + gameObject().name() + "\": SetPositions with " +
               std::to_string(positions.size()) + " points; only the first " +
               std::to_string(kMaxPositions) + " are kept");
    positions = positions.first(kMaxPositions);
  }
  // The span must not view this line's own points, as positions() does: assign may not read from
  // the vector it is replacing.
  positions_.assign(positions.begin(), positions.end());
}

int LineRenderer::GetPositions(std::span<Vec3> out) const {
  const std::size_t n = std::min(out.size(), positions_.size());
  std::copy_n(positions_.begin(), n, out.begin());
  return static_cast<int>(n);
}

void LineRenderer::SetWidths(float start, float end) {
  startWidth_ = start;
  endWidth_ = end;
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
  startColor_ = start;
  endColor_ = end;
}

// For an index out of range in local space the zero fallback is transformed too, so the result is
// the object's origin, not the world's.
Vec3 LineRenderer::WorldPosition(int index) const {
  const Vec3 p = GetPosition(index);
  return useWorldSpace_ ? p : transform().TransformPoint(p);
}

}  // namespace eng
