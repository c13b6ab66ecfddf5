#pragma once
// The tweens of one world: a pool of records, the list of live ones in the order they were made,
// and the frame hook that advances them once per frame (after the timed routines, before the
// animation players). One per world, as a world service: world.Service<TweenSystem>().
//
// A tween made before this frame's tween phase (in Update, say) takes its first step in that
// phase; one made later in the frame, or by a completion callback, takes it next frame. Where two
// tweens drive the same value, the younger one writes last and so wins.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/system.h"
#include "engine/tween/tween_record.h"

namespace eng {

class Object;
class World;

class TweenSystem final : public System {
 public:
  explicit TweenSystem(World& world);
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  void Tweens() override;

  // Tweens not yet killed or finished (kept ones included).
  int liveCount() const;
  // Kills every tween whose owner is target; returns how many.
  int KillAll(const Object& target, bool complete);

 private:
  friend class Tween;
  using Record = detail::TweenRecord;

  Record& Allocate(std::uint32_t& index);
  Record* Resolve(std::uint32_t index, std::uint32_t generation);
  const Record* Resolve(std::uint32_t index, std::uint32_t generation) const;
  void Advance(Record& r, float dt);
  void StepBackward(Record& r, float dt);
  void Begin(Record& r);
  void Apply(Record& r, float share);
  void Complete(Record& r);
  void Kill(Record& r, bool complete);
  void Restart(Record& r);
  static bool OwnerGone(const Record& r);
  static void Retire(Record& r) { r.generation = 0; }
  void Compact();

  World& world_;
  std::deque<Record> records_;  // a deque, so that records keep their address as the pool grows
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> live_;  // record indices, oldest first
};

}  // namespace eng
