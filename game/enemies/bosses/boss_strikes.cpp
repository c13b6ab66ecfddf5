/*
 * Resolves boss strikes against the current target or against whatever a grab volume touches.
 * StrongStrike takes the reach as its caller gives it, while GrabStrike gathers colliders through
 * Touching, asks their receivers in turn and makes the first victim that is taken the boss's new
 * target. Both check the dodge kept on the boss, call EndAttack on either outcome and finish with
 * ShowMiss when nothing landed. RageHit then works on whatever target the boss has at that moment.
 */
#include "game/enemies/bosses/boss_strikes.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/bt/agent_properties.h"
#include "engine/bt/blackboard.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "game/enemies/bosses/grab_receiver.h"
#include "game/foundation/effects/effects_manager.h"
#include "game/foundation/numbers/combo_spawner.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game::boss {
namespace {

constexpr int kVoiceOdds = 3;
constexpr float kMissHeight = 0.5f;

Damageble* DamagebleOf(eng::GameObject& object) {
  // The object's own component wins; the search upward serves colliders that sit below their
  // character.
  if (auto* d = object.GetComponent<Damageble>()) return d;
  return object.GetComponentInParent<Damageble>();
}

GrabReceiver* ReceiverOf(const eng::GameObject& object, GrabKind kind) {
  if (kind == GrabKind::ZedavOdi) return object.GetComponentInChildren<ZedavOdiGrabReceiver>();
  return object.GetComponentInChildren<ZavozGrabReceiver>();
}

}  // namespace

bool SoundMuted(const eng::World& world) {
  const UserData* save = SceneUserData(world);
  // With no save the sounds count as on.
  return save && save->sfxMute;
}

void PlayAt(eng::AudioClip* clip, eng::Transform& source) {
  if (!clip || SoundMuted(source.world())) return;
  eng::AudioSource::PlayClipAtPoint(source.world(), clip, source.position());
}

void MaybeVoice(EnemyBase& boss, const std::vector<eng::AudioClip*>& voices) {
  if (voices.empty()) return;
  eng::Random& random = boss.world().random();
  // Draws 0, 1 or 2 and goes on at 0. The upper bound is exclusive, which the pick below relies on
  // to stay inside the list.
  if (random.Range(0, kVoiceOdds) != 0) return;
  const int pick = random.Range(0, static_cast<int>(voices.size()));
  PlayAt(voices[static_cast<std::size_t>(pick)], boss.transform());
}

void ShowMiss(EnemyBase& boss) {
  SceneReferences* refs = SceneReferences::instance(boss.world());
  if (!refs) return;
  // Without a target the marker is left out, but the sound still plays.
  if (Damageble* t = boss.target.Get()) {
    if (auto* numbers = refs->comboSpawner.Get()) {
      numbers->SpawnMiss(t->transform().position() + eng::Vec3{0, kMissHeight, 0});
    }
  }
  if (auto* effects = refs->effectsManager.Get()) {
    effects->PlayMissSound(boss.transform().position());
  }
}

bool Dodged(const EnemyBase& boss) { return boss.dodgedStrike(); }

void ClearDodge(EnemyBase& boss) { boss.ClearDodge(); }

bool StrongStrike(EnemyBase& boss, bool reached) {
  Damageble* t = boss.target.Get();
  if (t && reached && !Dodged(boss)) {
    t->Hit(MakeHit(&boss.transform(), &t->transform(), boss.damage, KnockBackType::Strong));
    ClearDodge(boss);
    boss.EndAttack();
    return true;
  }
  // The dodge is left set on this path, unlike in GrabStrike, which clears it.
  boss.EndAttack();
  ShowMiss(boss);
  return false;
}

void Touching(EnemyBase& boss, HitBox* volume, std::vector<eng::Collider*>& out) {
  // Emptied even when there is no volume, so the touches of an earlier strike can't be taken for
  // new ones.
  out.clear();
  if (volume) volume->CheckForHit(boss.targetDetectionLayer, out);
  const eng::GameObject* self = &boss.gameObject();
  out.erase(std::remove_if(out.begin(), out.end(),
                           [self](eng::Collider* c) { return &c->gameObject() == self; }),
            out.end());
}

bool GrabStrike(EnemyBase& boss, GrabKind kind, HitBox* volume,
                std::vector<eng::Collider*>& scratch) {
  Touching(boss, volume, scratch);
  bool took = false;
  if (!scratch.empty()) {
    if (Dodged(boss)) {
      // The dodge is used up when the volume touched something; a grab at empty air leaves it set.
      ClearDodge(boss);
    } else {
      // The victims are found first: a grab changes states, not the scene, so the list holds.
      for (eng::Collider* c : scratch) {
        GrabReceiver* receiver = ReceiverOf(c->gameObject(), kind);
        if (!receiver || !receiver->ReceiveGrab(boss)) continue;
        // The target changes after a receiver has accepted, so a refused grab keeps the old one.
        boss.SetTarget(DamagebleOf(c->gameObject()));
        took = true;
        break;
      }
    }
  }
  // An empty volume, a dodge and a refusal by each receiver all count as missed here.
  if (eng::bt::Blackboard* board = boss.board()) board->SetBool("missed", !took);
  boss.EndAttack();
  if (!took) ShowMiss(boss);
  return took;
}

bool CanGrab(const EnemyBase& boss, GrabKind kind) {
  const Damageble* t = boss.target.Get();
  return t && ReceiverOf(t->gameObject(), kind) != nullptr;
}

bool AddGrabQuery(const char* agentType, GrabKind kind) {
  eng::bt::AgentProperty query{
      agentType, "CheckCanGrabTarget", {eng::bt::VarKind::Bool, "bool"}, nullptr, nullptr};
  query.get = [kind](const eng::Component& agent) {
    eng::bt::Value v;
    // The cast is unchecked, so agentType has to name a type derived from EnemyBase.
    v.b = CanGrab(static_cast<const EnemyBase&>(agent), kind);
    return v;
  };
  eng::bt::AgentProperties::Add(std::move(query));
  return true;
}

// The integer division comes first: 10 / 3 * 2 is 6, and a damage of 1 or 2 gives 0.
int RageDamage(int damage) { return damage / 3 * 2; }

void RageHit(EnemyBase& boss) {
  Damageble* t = boss.target.Get();
  if (!t) return;
  t->Hit(MakeHit(&boss.transform(), &t->transform(), RageDamage(boss.damage), KnockBackType::None));
}

}  // namespace game::boss
