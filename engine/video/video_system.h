#pragma once
// The per-world service that runs the enabled video players in the frame's animation phase, on
// the frame's real (unscaled) time. The window's renderer reads the same list for the pictures
// it turns into textures.
#include <vector>

#include "engine/core/system.h"

namespace eng {

class VideoPlayer;
class World;

class VideoSystem final : public System {
 public:
  explicit VideoSystem(World& world) : world_(world) {}
  VideoSystem(const VideoSystem&) = delete;
  VideoSystem& operator=(const VideoSystem&) = delete;

  // The world's system, made and added to its frame on first use; it lives as long as the world.
  static VideoSystem& Of(World& world);
  static VideoSystem* For(const World& world);  // null before the first player is enabled

  void Animate() override;

  // The enabled players; entries may be null while a walk is under way.
  const std::vector<VideoPlayer*>& players() const { return players_; }

 private:
  friend class VideoPlayer;
  void Add(VideoPlayer& player);
  void Remove(VideoPlayer& player);

  World& world_;
  std::vector<VideoPlayer*> players_;
  bool walking_ = false;
  bool holes_ = false;
};

}  // namespace eng
