#pragma once
// What the bosses' strikes share: their sounds, the miss marker, the dodge they consume, and the
// grab strike and its combo hits, for either kind of grab receiver.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/physics/collider.h"
#include "game/enemies/enemy_base.h"
#include "game/player/combat/hit_box.h"

namespace game::boss {

// A one-shot where source stands, unless the player muted the sounds or there is no clip.
void PlayAt(eng::AudioClip* clip, eng::Transform& source);
// One clip of the list, with one chance in three (the draw is made whenever there is a list).
void MaybeVoice(EnemyBase& boss, const std::vector<eng::AudioClip*>& voices);
// Whether the player muted the sounds in the world's save.
bool SoundMuted(const eng::World& world);

// The miss marker over the boss's target (when it has one) and the miss sound at the boss.
void ShowMiss(EnemyBase& boss);

// The target dodged the strike now winding up.
bool Dodged(const EnemyBase& boss);
void ClearDodge(EnemyBase& boss);

// A full-damage Strong hit on the current target, or the miss; true when it landed. A dodge
// makes it miss and stands for the next strike.
bool StrongStrike(EnemyBase& boss, bool reached);

// What the volume touches on the detection layers, the boss's own colliders left out.
void Touching(EnemyBase& boss, HitBox* volume, std::vector<eng::Collider*>& out);

// The grab strike with the grab volume: true when a receiver took the grab, after which the
// boss fights what it holds. Writes "missed" and withdraws the announcement either way.
enum class GrabKind { ZedavOdi, Zavoz };
bool GrabStrike(EnemyBase& boss, GrabKind kind, HitBox* volume,
                std::vector<eng::Collider*>& scratch);
// The target carries a receiver of the kind; false without a target.
bool CanGrab(const EnemyBase& boss, GrabKind kind);
// Offers CheckCanGrabTarget to the graphs of agentType, as a read-only bool variable.
bool AddGrabQuery(const char* agentType, GrabKind kind);
// One hit of the grab combo on the held target: two thirds of the damage, by whole thirds.
int RageDamage(int damage);
void RageHit(EnemyBase& boss);

}  // namespace game::boss
