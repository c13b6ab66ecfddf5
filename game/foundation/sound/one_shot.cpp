#include "game/foundation/sound/one_shot.h"

#include "engine/core/world.h"

namespace game {

eng::AudioClip* RandomClip(const std::vector<eng::AudioClip*>& clips) {
  eng::World* world = eng::World::CurrentOrNull();
  if (clips.empty() || !world) return nullptr;
  const int index = world->random().Range(0, static_cast<int>(clips.size()));
  return clips[static_cast<std::size_t>(index)];
}

eng::AudioSource* PlayTempAudio2D(eng::AudioClip* clip, float volume) {
  return eng::AudioSource::PlayClip2D(clip, volume, kTempAudioName);
}

eng::AudioSource* PlayTempAudioAt(eng::AudioClip* clip, const eng::Vec3& position, float volume) {
  return eng::AudioSource::PlayClipAtPoint(clip, position, volume);
}

}  // namespace game
