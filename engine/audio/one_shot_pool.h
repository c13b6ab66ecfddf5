#pragma once
// The objects that carry one-shot sounds (AudioSource::PlayClipAtPoint and PlayClip2D), kept by
// the world's AudioSystem so that a punch or a footstep reuses an object rather than making one.
//
// A source is busy from its play until its last voice ends (the clip ran out or it was stopped);
// then it is idle and its object is deactivated at the frame's end, until the next one-shot takes
// it. The pool grows only when every source is busy: a one-shot is never cut short for a newer
// one. What bounds it is the audio system's voices: with none free a one-shot does not start, and
// its source stays idle in the pool.
//
// Pooled objects are roots of the scene one-shot objects are made in (the active one, or the one
// being built), so they go with that scene when it unloads; a destroyed source leaves the pool.
#include <string_view>
#include <vector>

#include "engine/math/vec3.h"

namespace eng {

class AudioClip;
class AudioSource;
class World;

class OneShotPool {
 public:
  // Room made up front; a busier moment grows the pool once, and later ones reuse it.
  static constexpr int kInitialRoom = 32;

  explicit OneShotPool(World& world);
  ~OneShotPool();
  OneShotPool(const OneShotPool&) = delete;
  OneShotPool& operator=(const OneShotPool&) = delete;

  // Plays clip once from a pooled source on an object named name at position; null when no voice
  // was free for it.
  AudioSource* Play(AudioClip& clip, const Vec3& position, float volume, float spatialBlend,
                    std::string_view name);

  int size() const { return static_cast<int>(busy_.size() + idle_.size()); }
  int busyCount() const { return static_cast<int>(busy_.size()); }

 private:
  friend class AudioSource;
  friend class AudioSystem;

  // Its last voice ended: it is free for the next one-shot.
  void Ended(AudioSource& source);
  // It is being destroyed.
  void Forget(AudioSource& source);
  // Deactivates the objects that went idle since the last call (at the frame's end, so that no
  // object changes its active state inside a voice's release).
  void Park();

  AudioSource* TakeIdle(std::string_view name);
  AudioSource& Grow(std::string_view name);

  World& world_;
  std::vector<AudioSource*> busy_;  // oldest play first
  std::vector<AudioSource*> idle_;
  std::vector<AudioSource*> parking_;  // went idle since the last Park
};

}  // namespace eng
