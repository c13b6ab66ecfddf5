/*
 * Plays the sparks and sounds of hits and misses, choosing at random among the configured
 * templates and clips. Hit sparks are pooled in sparks_: LightSpark restarts a burnt-out object of
 * the wanted template before it creates another. Sounds go to the one-shot helpers, and empty
 * lists are turned away before a random pick is made.
 */
#include "game/foundation/effects/effects_manager.h"

#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/fx/particle_system.h"
#include "engine/math/quat.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/sound/one_shot.h"

namespace game {

eng::GameObject* SpawnRandomTemplate(eng::World& world,
                                     const std::vector<eng::TemplateRef>& templates,
                                     const eng::Vec3& position, const eng::Quat& rotation) {
  if (templates.empty()) return nullptr;
  // The result is used as an index unchecked, so this relies on Range leaving out its upper bound.
  const int index = world.random().Range(0, static_cast<int>(templates.size()));
  return eng::Templates::Instantiate(world, templates[static_cast<std::size_t>(index)], position,
                                     rotation);
}

// A burnt-out spark of that template when there is one, else a new one that switches itself off
// instead of going away when it burns out.
eng::GameObject* EffectsManager::LightSpark(int templateIndex, const eng::Vec3& position) {
  // An entry whose object has been destroyed; its slot is refilled below, so the list does not
  // grow past such gaps.
  Spark* vacant = nullptr;
  for (Spark& spark : sparks_) {
    eng::GameObject* object = spark.object.Get();
    if (!object) {
      vacant = &spark;
      continue;
    }
    // An active object is still burning. Two overlapping hits on one template therefore need two
    // objects, and a later hit can reuse either once it is inactive.
    if (spark.templateIndex != templateIndex || object->activeSelf()) continue;
    // Moved while still inactive, so the burst starts at the new place.
    object->transform().SetPositionAndRotation(position, eng::Quat::identity);
    object->SetActive(true);  // plays again from the start
    return object;
  }
  eng::GameObject* made =
      eng::Templates::Instantiate(world(), hitParticles[static_cast<std::size_t>(templateIndex)],
                                  position, eng::Quat::identity);
  eng::ParticleSystem* burst = made ? made->GetComponent<eng::ParticleSystem>() : nullptr;
  // Only a burst that would destroy itself is pooled. An object without a particle system, or with
  // another stop action, is returned as it was made and never enters sparks_.
  if (!burst || burst->stopAction() != eng::ParticleStopAction::Destroy) return made;
  // Being inactive is what marks a spark as free in the loop above.
  burst->SetStopAction(eng::ParticleStopAction::Disable);
  if (vacant) {
    *vacant = {eng::Ref<eng::GameObject>(made), templateIndex};
  } else {
    sparks_.push_back({eng::Ref<eng::GameObject>(made), templateIndex});
  }
  return made;
}

eng::GameObject* EffectsManager::PlayHitParticle(const eng::Vec3& position) {
  eng::GameObject* sparks = nullptr;
  if (!hitParticles.empty()) {
    sparks = LightSpark(world().random().Range(0, static_cast<int>(hitParticles.size())), position);
  }
  const UserData* user = SceneUserData(world());
  // Without user data the sound counts as not muted; muting does not affect the sparks.
  if (!(user && user->sfxMute) && !hitSounds.empty()) {
    PlayTempAudioAt(world(), RandomClip(world(), hitSounds), position, 1);
  }
  return sparks;
}

eng::AudioSource* EffectsManager::PlayMissSound(const eng::Vec3& position) {
  if (missSounds.empty()) return nullptr;
  return PlayTempAudioAt(world(), RandomClip(world(), missSounds), position, 1);
}

eng::AudioSource* EffectsManager::Play2DClipAtPoint(eng::AudioClip* clip, float volume) {
  // The two volumes multiply: an sfxVolume of 0.5 and a volume of 0.8 play at 0.4.
  return PlayTempAudio2D(world(), clip, sfxVolume * volume);
}

eng::AudioSource* EffectsManager::Play2DClipAtPoint(const std::vector<eng::AudioClip*>& clips,
                                                    float volume) {
  if (clips.empty()) return nullptr;
  return Play2DClipAtPoint(RandomClip(world(), clips), volume);
}

}  // namespace game

SF_REGISTER(game::EffectsManager, "Game.EffectsManager", SF_BASES(eng::Component));
