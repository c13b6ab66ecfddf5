/*
 * Keeps a trail's points in a ring buffer, where oldest_ and count_ mark the live span. Enabling
 * empties the span and registers with the world's FxSystem; each Sample then drops expired points
 * from the old end and may Push one at the new end, growing the ring when it is full. The read
 * methods go through At, which maps an age order index to a slot.
 */
#include "engine/fx/trail_renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/fx/fx_system.h"

namespace eng {

SF_REGISTER(eng::TrailRenderer, "Eng.TrailRenderer", SF_BASES(eng::Component));

namespace {

constexpr int kFirstRing = 64;

}  // namespace

TrailRenderer::~TrailRenderer() {
  if (system_) system_->RemoveTrail(*this);
}

void TrailRenderer::OnEnable() {
  Clear();
  world().Service<FxSystem>().AddTrail(*this);
}

void TrailRenderer::OnDisable() {
  Clear();
  if (system_) system_->RemoveTrail(*this);
}

void TrailRenderer::SetWidths(float start, float end) {
  startWidth_ = start;
  endWidth_ = end;
}

void TrailRenderer::SetColors(const Color& start, const Color& end) {
  startColor_ = start;
  endColor_ = end;
}

// Only the span is reset: ring_ keeps its storage, so a trail that is enabled again reuses it.
void TrailRenderer::Clear() {
  oldest_ = 0;
  count_ = 0;
}

// Unchecked: the ring must not be empty, as the modulo would divide by zero. With 64 slots and
// oldest_ at 60, index 5 is slot 65 % 64 = 1.
const TrailRenderer::Point& TrailRenderer::At(int index) const {
  const int size = static_cast<int>(ring_.size());
  return ring_[static_cast<std::size_t>((oldest_ + index) % size)];
}

bool TrailRenderer::CheckIndex(int index, const char* operation) const {
  if (index >= 0 && index < count_) return true;
  Log::Error("TrailRenderer on \"" + gameObject().name() + "\": " + operation + " index " +
             std::to_string(index) + " is outside 0.." + std::to_string(count_ - 1));
  return false;
}

Vec3 TrailRenderer::GetPosition(int index) const {
  return CheckIndex(index, "GetPosition") ? At(index).position : Vec3::zero;
}

float TrailRenderer::PointAge(int index) const {
  return CheckIndex(index, "PointAge") ? static_cast<float>(now_ - At(index).time) : 0.0f;
}

Vec3 TrailRenderer::headPosition() const { return transform().position(); }

void TrailRenderer::Sample(double now) {
  now_ = now;
  // NaN and negative lifetimes keep no point beyond the frame it was laid in.
  const double life = time_ > 0 ? time_ : 0.0;
  // Points are stored in time order, so the loop can stop at the first one still alive.
  while (count_ > 0 && now - At(0).time >= life) {
    oldest_ = (oldest_ + 1) % static_cast<int>(ring_.size());
    --count_;
  }
  if (!emitting_) return;
  const Vec3 here = transform().position();
  const float spacing = minVertexDistance_ > 0 ? minVertexDistance_ : 0.0f;
  // The empty test must come first, since At(-1) has no point. Distance is taken from the last
  // point laid, so slow movement adds up over frames until it reaches the spacing.
  if (count_ == 0 || Vec3::Distance(At(count_ - 1).position, here) >= spacing) Push(here, now);
}

void TrailRenderer::Push(const Vec3& position, double now) {
  // Also true for a ring never used (0 == 0), so Grow runs before the modulo below.
  if (count_ == static_cast<int>(ring_.size())) {
    if (count_ < kMaxPoints) {
      Grow();
    } else {
      oldest_ = (oldest_ + 1) % count_;  // full at the cap: the oldest point gives way
      --count_;
    }
  }
  const int size = static_cast<int>(ring_.size());
  ring_[static_cast<std::size_t>((oldest_ + count_) % size)] = {position, now};
  ++count_;
}

void TrailRenderer::Grow() {
  // Sizes run 64, 128, 256 and so on up to kMaxPoints.
  const int size = std::min(kMaxPoints, std::max(kFirstRing, 2 * static_cast<int>(ring_.size())));
  std::vector<Point> grown(static_cast<std::size_t>(size));
  // Copying in age order unwraps the ring, which is why oldest_ restarts at 0. At reads the old
  // ring, so the swap has to come after.
  for (int i = 0; i < count_; ++i) grown[static_cast<std::size_t>(i)] = At(i);
  ring_.swap(grown);
  oldest_ = 0;
}

}  // namespace eng
