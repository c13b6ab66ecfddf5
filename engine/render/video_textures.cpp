/*
 * Keeps a GL texture per video player and finds it by object name. Update matches entries to the
 * world's players by handle, has Take upload pictures that are new or changed, and drops entries
 * whose player is gone. ByName reads the raw player pointers that Update stored, so Update comes
 * first in each frame.
 */
#include "engine/render/video_textures.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/video/video_player.h"
#include "engine/video/video_system.h"

namespace eng {

VideoTextures::~VideoTextures() {
  for (const Entry& e : entries_) {
    if (e.texture) glDeleteTextures(1, &e.texture);
  }
}

void VideoTextures::Update(const World& world) {
  for (Entry& e : entries_) {
    e.used = false;
    e.live = nullptr;
  }
  if (const VideoSystem* videos = VideoSystem::For(world)) {
    for (const VideoPlayer* player : videos->players()) {
      if (!player) continue;
      auto it = std::find_if(entries_.begin(), entries_.end(),
                             [&](const Entry& e) { return e.player == player->handle(); });
      if (it == entries_.end()) {
        entries_.push_back(Entry{player->handle()});
        // push_back may move the entries, so the iterator is taken afresh.
        it = entries_.end() - 1;
      }
      it->used = true;
      it->live = player;
      // A missing texture forces the first upload even if the version happens to equal the entry's
      // initial 0.
      if (player->hasPicture() && (it->texture == 0 || it->version != player->pictureVersion())) {
        Take(*it, *player);
      }
    }
  }
  // Players that went away (disabled or destroyed) give their textures back.
  for (Entry& e : entries_) {
    if (!e.used && e.texture) {
      glDeleteTextures(1, &e.texture);
      e.texture = 0;
    }
  }
  // This must follow the loop above, as erasing an entry loses its texture name.
  std::erase_if(entries_, [](const Entry& e) { return !e.used; });
}

void VideoTextures::Take(Entry& entry, const VideoPlayer& player) {
  if (entry.texture == 0) {
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A new texture has no storage; size 0 sends it to glTexImage2D below, which allocates.
    entry.width = entry.height = 0;
  } else {
    glBindTexture(GL_TEXTURE_2D, entry.texture);
  }
  // RGBA rows are a multiple of 4 bytes, so no padding is expected: 3 pixels take 12.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The picture is bottom row first, as GL takes it.
  if (entry.width != player.width() || entry.height != player.height()) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, player.width(), player.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, player.pixels().data());
    entry.width = player.width();
    entry.height = player.height();
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, player.width(), player.height(), GL_RGBA,
                    GL_UNSIGNED_BYTE, player.pixels().data());
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  entry.version = player.pictureVersion();
  ++uploads_;
}

unsigned VideoTextures::ByName(std::string_view objectName) const {
  for (const Entry& e : entries_) {
    // A texture can outlast its picture, so hasPicture is asked again here.
    if (e.live && e.texture && e.live->hasPicture() && e.live->gameObject().name() == objectName) {
      return e.texture;
    }
  }
  return 0;
}

}  // namespace eng
