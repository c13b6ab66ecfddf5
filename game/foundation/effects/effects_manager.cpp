#include "game/foundation/effects/effects_manager.h"

#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/math/quat.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/sound/one_shot.h"

namespace game {

eng::GameObject* SpawnRandomTemplate(const std::vector<eng::TemplateRef>& templates,
                                     const eng::Vec3& position, const eng::Quat& rotation) {
  eng::World* world = eng::World::CurrentOrNull();
  if (templates.empty() || !world) return nullptr;
  const int index = world->random().Range(0, static_cast<int>(templates.size()));
  return eng::Templates::Instantiate(templates[static_cast<std::size_t>(index)], position,
                                     rotation);
}

eng::GameObject* EffectsManager::PlayHitParticle(const eng::Vec3& position) {
  eng::GameObject* sparks = SpawnRandomTemplate(hitParticles, position, eng::Quat::identity);
  const UserData* user = SceneUserData();
  if (!(user && user->sfxMute) && !hitSounds.empty()) {
    PlayTempAudioAt(RandomClip(hitSounds), position, 1);
  }
  return sparks;
}

eng::AudioSource* EffectsManager::PlayMissSound(const eng::Vec3& position) {
  if (missSounds.empty()) return nullptr;
  return PlayTempAudioAt(RandomClip(missSounds), position, 1);
}

eng::AudioSource* EffectsManager::Play2DClipAtPoint(eng::AudioClip* clip, float volume) {
  return PlayTempAudio2D(clip, sfxVolume * volume);
}

eng::AudioSource* EffectsManager::Play2DClipAtPoint(const std::vector<eng::AudioClip*>& clips,
                                                    float volume) {
  if (clips.empty()) return nullptr;
  return Play2DClipAtPoint(RandomClip(clips), volume);
}

}  // namespace game

SF_REGISTER(game::EffectsManager, "Game.EffectsManager", SF_BASES(eng::Component));
