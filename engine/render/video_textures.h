#pragma once
// The pictures of the world's video players as GL textures, for UI images whose sprite is
// "video:ObjectName". A texture is taken again only when its player's picture changed, and
// freed once its player is gone. Needs the window's GL context current.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class VideoPlayer;
class World;

class VideoTextures {
 public:
  VideoTextures() = default;
  ~VideoTextures();
  VideoTextures(const VideoTextures&) = delete;
  VideoTextures& operator=(const VideoTextures&) = delete;

  // Once a frame, before the UI is drawn.
  void Update(const World& world);
  // The texture of the player on the object of this name; 0 when there is none or it shows no
  // picture. Valid for the frame of the last Update.
  unsigned ByName(std::string_view objectName) const;
  std::size_t uploads() const { return uploads_; }  // pictures taken since the start

 private:
  struct Entry {
    ObjectHandle player;
    const VideoPlayer* live = nullptr;  // this frame's, from the last Update
    unsigned texture = 0;
    int width = 0;
    int height = 0;
    std::uint64_t version = 0;
    bool used = false;
  };
  void Take(Entry& entry, const VideoPlayer& player);

  std::vector<Entry> entries_;
  std::size_t uploads_ = 0;
};

}  // namespace eng
