#pragma once
// The per-world service that advances animation players in the frame's animation phase. It
// keeps the players that have something to play in an active list; settled and disabled players
// are not visited.
#include <vector>

#include "engine/core/system.h"

namespace eng {

class AnimationPlayer;
class World;

class AnimationSystem final : public System {
 public:
  explicit AnimationSystem(World& world) : world_(world) {}
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // The world's system, made and added to its frame on first use; it lives as long as the world.
  static AnimationSystem& Of(World& world);
  static AnimationSystem* For(const World& world);  // null before the first player is enabled

  void Animate() override;

  int activeCount() const;

 private:
  friend class AnimationPlayer;
  void Activate(AnimationPlayer& player);
  void Deactivate(AnimationPlayer& player);
  void Compact();

  World& world_;
  std::vector<AnimationPlayer*> active_;  // holes (null) while a walk is under way
  bool walking_ = false;
  bool holes_ = false;
};

}  // namespace eng
