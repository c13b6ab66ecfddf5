/*
 * Plays the hero's one-shot sounds and fades the wind loop. The named Play methods go through
 * PlayIfAllowed, which checks the mute setting and then hands over to the unchecked
 * Play2DClipAtPoint forms. The wind works in two steps: PlayWindAmbient only sets a target volume,
 * and Update moves the source towards it frame by frame.
 */
#include "game/foundation/sound/sfx_manager.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/sound/one_shot.h"

namespace game {

namespace {

// Without save data (a scene under construction) nothing is muted.
bool SfxMuted(const eng::World& world) {
  const UserData* user = SceneUserData(world);
  return user && user->sfxMute;
}

}  // namespace

bool SFXManager::Muted() const { return SfxMuted(world()); }

void SFXManager::PlayIfAllowed(eng::AudioClip* clip, float volume) {
  if (Muted()) return;
  Play2DClipAtPoint(clip, volume);
}

void SFXManager::PlayIfAllowed(const std::vector<eng::AudioClip*>& clips, float volume) {
  // The check comes before the random pick, so a muted sound draws nothing from the world's
  // generator.
  if (Muted()) return;
  Play2DClipAtPoint(clips, volume);
}

void SFXManager::PlayAttackSound(bool hit) {
  PlayIfAllowed(hit ? attackSoundHit : attackSoundMiss, 1);
}
void SFXManager::PlayHitSound() { PlayIfAllowed(hitSounds, 1); }
void SFXManager::PlaySwingSound() { PlayIfAllowed(swingSounds, 1); }
void SFXManager::PlayJumpFromSwingSound(float vol) { PlayIfAllowed(jumpWhoosh, vol); }
void SFXManager::PlaySpecialSound() { PlayIfAllowed(specialGroundSmash, 1); }
void SFXManager::PlayZipPointJumpSound() { PlayIfAllowed(zipPointJump, 0.3f); }
void SFXManager::PlayFootStep(float vol) { PlayIfAllowed(footsteps, vol); }
void SFXManager::PlayLandSound() { PlayIfAllowed(land, 1); }

void SFXManager::PlayWindAmbient(bool play) {
  // The mute setting is read here and not in Update, so the target reflects the setting at the
  // time of the call.
  targetWindAmbientVol_ = play && !Muted() ? kWindOnVolume : 0.0f;
}

eng::AudioSource* SFXManager::Play2DClipAtPoint(eng::AudioClip* clip, float volume) {
  // The master volume scales the caller's: 0.5 times a footstep's 0.3 plays at 0.15.
  return PlayTempAudio2D(world(), clip, sfxVolume * volume);
}

eng::AudioSource* SFXManager::Play2DClipAtPoint(const std::vector<eng::AudioClip*>& clips,
                                                float volume) {
  if (clips.empty()) return nullptr;
  return Play2DClipAtPoint(RandomClip(world(), clips), volume);
}

void SFXManager::Update() {
  eng::AudioSource* wind = windAmbient.Get();
  if (!wind) return;
  const float volume = wind->volume();
  // A frame of 0.02 s closes 0.2 of the gap, so a wind rising from 0 to 0.6 reaches 0.12, then
  // 0.216. The clamp stops a frame longer than 0.1 s from overshooting the target.
  const float step = eng::Mathf::Clamp01(eng::Time::deltaTime(world()) * kWindFadeRate);
  wind->SetVolume(volume + (targetWindAmbientVol_ - volume) * step);
}

}  // namespace game

SF_REGISTER(game::SFXManager, "Game.SFXManager", SF_BASES(eng::Component));
