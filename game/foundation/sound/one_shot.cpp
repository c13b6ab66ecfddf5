/*
 * Picks clips at random and starts one-shot sounds through the engine's audio source, in 2D or at
 * a point.
 */
#include "game/foundation/sound/one_shot.h"

#include "engine/core/world.h"

namespace game {

eng::AudioClip* RandomClip(eng::World& world, const std::vector<eng::AudioClip*>& clips) {
  // Returning early also leaves the world's generator untouched.
  if (clips.empty()) return nullptr;
  // The upper bound is exclusive: three clips give an index from 0 to 2.
  const int index = world.random().Range(0, static_cast<int>(clips.size()));
  return clips[static_cast<std::size_t>(index)];
}

eng::AudioSource* PlayTempAudio2D(eng::World& world, eng::AudioClip* clip, float volume) {
  return eng::AudioSource::PlayClip2D(world, clip, volume, kTempAudioName);
}

eng::AudioSource* PlayTempAudioAt(eng::World& world, eng::AudioClip* clip,
                                  const eng::Vec3& position, float volume) {
  return eng::AudioSource::PlayClipAtPoint(world, clip, position, volume);
}

}  // namespace game
