/*
 * Keeps the enabled players of a world and advances them by the unscaled frame time. A player
 * stores its own slot in players_, so removal needs no search, but slots and stored indices must
 * agree.
 */
#include "engine/video/video_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/video/video_player.h"

namespace eng {

VideoSystem& VideoSystem::Of(World& world) { return world.Service<VideoSystem>(); }

VideoSystem* VideoSystem::For(const World& world) { return world.FindService<VideoSystem>(); }

void VideoSystem::Add(VideoPlayer& player) {
  if (player.systemIndex_ >= 0) return;
  player.systemIndex_ = static_cast<int>(players_.size());
  players_.push_back(&player);
}

void VideoSystem::Remove(VideoPlayer& player) {
  const int i = player.systemIndex_;
  if (i < 0 || i >= static_cast<int>(players_.size()) || players_[i] != &player) return;
  player.systemIndex_ = -1;
  // Filling the gap during a walk could move the last player into a slot already passed, costing
  // it a frame, so a hole is left instead.
  if (walking_) {
    players_[i] = nullptr;
    holes_ = true;
    return;
  }
  VideoPlayer* last = players_.back();
  players_.pop_back();
  if (last != &player) {
    players_[i] = last;
    last->systemIndex_ = i;
  }
}

void VideoSystem::Animate() {
  const double realDelta = world_.clock().unscaledDeltaTime();
  walking_ = true;
  // Players enabled during the walk start with the next frame.
  const std::size_t count = players_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (VideoPlayer* player = players_[i]) player->Advance(realDelta);
  }
  walking_ = false;
  if (!holes_) return;
  // Closing the holes shifts players, so the indices Remove relies on are renumbered.
  std::erase(players_, nullptr);
  for (std::size_t i = 0; i < players_.size(); ++i) players_[i]->systemIndex_ = static_cast<int>(i);
  holes_ = false;
}

}  // namespace eng
