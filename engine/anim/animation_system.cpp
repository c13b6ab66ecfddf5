/*
 * Keeps an unordered list of players to advance each frame; each listed player stores its own slot
 * in activeIndex_, so leaving needs no search. Outside a walk, Deactivate fills the gap with the
 * last entry. While Animate walks the list the slots must not shift, so a leaving player is
 * replaced by null, and Compact closes the gaps once the walk is over.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animation_player.h"
#include "engine/core/world.h"

namespace eng {

AnimationSystem& AnimationSystem::Of(World& world) { return world.Service<AnimationSystem>(); }

AnimationSystem* AnimationSystem::For(const World& world) {
  return world.FindService<AnimationSystem>();
}

void AnimationSystem::Activate(AnimationPlayer& player) {
  if (player.activeIndex_ >= 0) return;
  player.activeIndex_ = static_cast<int>(active_.size());
  active_.push_back(&player);
}

void AnimationSystem::Deactivate(AnimationPlayer& player) {
  const int i = player.activeIndex_;
  // The slot must hold this very player, so a repeated call changes nothing.
  if (i < 0 || i >= static_cast<int>(active_.size()) || active_[i] != &player) return;
  player.activeIndex_ = -1;
  if (walking_) {
    active_[i] = nullptr;
    holes_ = true;
    return;
  }
  AnimationPlayer* last = active_.back();
  active_.pop_back();
  if (last != &player) {
    active_[i] = last;
    last->activeIndex_ = i;
  }
}

void AnimationSystem::Animate() {
  const float scaled = world_.clock().deltaTime();
  const float unscaled = world_.clock().unscaledDeltaTime();
  walking_ = true;
  // Players that start during the walk wait for the next frame.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    AnimationPlayer* player = active_[i];
    if (player) player->Advance(player->unscaledTime() ? unscaled : scaled);
  }
  walking_ = false;
  Compact();
}

void AnimationSystem::Compact() {
  if (!holes_) return;
  std::erase(active_, nullptr);
  // Erasing shifts later players down: with slot 1 of 3 emptied, the player from slot 2 must now
  // record 1, or its next Deactivate would miss it.
  for (std::size_t i = 0; i < active_.size(); ++i) active_[i]->activeIndex_ = static_cast<int>(i);
  holes_ = false;
}

int AnimationSystem::activeCount() const {
  return static_cast<int>(std::count_if(active_.begin(), active_.end(),
                                        [](const AnimationPlayer* p) { return p != nullptr; }));
}

}  // namespace eng
