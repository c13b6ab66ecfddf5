/*
 * Drives a melee enemy through idle, chase, wind-up, recovery and reel until death, which it never
 * leaves. Update picks the next phase from the target's distance and the timers, and Enter applies
 * it: clip, timer and a halted agent. Reactions arrive between updates through the enemy's reacted
 * event and can break off any living phase. Each BeginAttack is matched by an EndAttack, when the
 * wind-up runs out or when a reaction cuts it short.
 */
#include "game/enemies/melee_brain.h"

#include <cmath>

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemies/enemy_base.h"
#include "game/player/player/player_manager.h"

namespace game {

namespace {
constexpr float kRepathDistance = 0.5f;  // the hero moved this far since the last path
// Lets a strike land on a target that stepped back during the wind-up: with attackRange 2 it still
// connects up to 3.
constexpr float kStrikeReachSlack = 1.5f;
}  // namespace

void MeleeBrain::Awake() {
  // Checked once here because Update later casts the number straight to a KnockBackType.
  if (strikeKind < 0 || strikeKind > static_cast<int>(KnockBackType::Electrocuted)) {
    eng::Log::Error("MeleeBrain on '" + gameObject().name() + "': strikeKind " +
                    std::to_string(strikeKind) + " is no knock-back kind; striking Slight");
    strikeKind = static_cast<int>(KnockBackType::Slight);
  }
  self_ = GetComponent<EnemyBase>();
  agent_ = GetComponent<eng::NavMeshAgent>();
  body_ = GetComponent<eng::AnimationPlayer>();
  if (EnemyBase* self = self_.Get()) {
    // The callback holds a reference, not a bare pointer, so a brain that is gone resolves to null
    // and is skipped.
    const eng::Ref<MeleeBrain> me = this;
    reactionToken_ = self->reacted.Add([me](KnockBackType kind) {
      if (MeleeBrain* brain = me.Get()) brain->OnReaction(kind);
    });
  }
}

void MeleeBrain::Start() { retargetTimer_ = 0; }

void MeleeBrain::OnDestroy() {
  if (EnemyBase* self = self_.Get()) self->reacted.Remove(reactionToken_);
}

void MeleeBrain::Show(Phase phase) {
  eng::AnimationPlayer* body = body_.Get();
  if (!body) return;
  const eng::ClipTransition* clip = nullptr;
  switch (phase) {
    case Phase::Idle: clip = &idleAnim; break;
    case Phase::Chase: clip = &chaseAnim; break;
    case Phase::WindUp: clip = &strikeAnim; break;
    case Phase::Recover: break;  // the strike clip plays on
    case Phase::Reel: clip = &reelAnim; break;
    case Phase::Dead: clip = &deathAnim; break;
  }
  // A phase with no clip set leaves the current one playing.
  if (!clip || !clip->HasClip()) return;
  eng::AnimState state = body->Play(*clip);
  // Each strike and each reel plays from its start, even straight after the last one.
  if (state && (phase == Phase::WindUp || phase == Phase::Reel)) state.SetNormalizedTime(0);
}

// The old phase must be read before it is overwritten: it decides whether the body is laid down
// and whether a clip starts. Reel shows its clip on every entry, so a second hit restarts it.
void MeleeBrain::Enter(Phase phase, float seconds) {
  if (phase == Phase::Dead && phase_ != Phase::Dead) LayDown();
  if (phase != phase_ || phase == Phase::Reel) Show(phase);
  phase_ = phase;
  phaseTimer_ = seconds;
  if (phase != Phase::Chase) {
    if (eng::NavMeshAgent* agent = agent_.Get()) agent->SetStopped(true);
  }
}

void MeleeBrain::LayDown() {
  // Knocked out where he fell, on his back and still facing the way he last faced, so a dead
  // thug is never mistaken for one still standing in the fight.
  const float yaw = transform().rotation().EulerAngles().y;
  transform().SetRotation(eng::Quat::Euler(kKnockedOutPitch, yaw, 0));
}

void MeleeBrain::OnReaction(KnockBackType kind) {
  EnemyBase* self = self_.Get();
  if (!self) return;
  // Death is tested first, so a killing blow lays the enemy down instead of making it reel.
  if (self->IsDead()) {
    Enter(Phase::Dead);
    return;
  }
  if (kind == KnockBackType::None) return;
  // A reacting enemy loses its wind-up; the hero is told the strike is off.
  self->EndAttack();
  Enter(Phase::Reel, reelSeconds);
}

void MeleeBrain::FindTarget() {
  EnemyBase* self = self_.Get();
  PlayerManager* hero = world().FindFirstOfType<PlayerManager>();
  if (!self || !hero || hero->groupID == self->groupID) return;
  const float d = eng::Vec3::Distance(hero->transform().position(), transform().position());
  if (d <= sightRange) self->SetTarget(hero);
}

// Flat distance from this enemy's edge to the target's centre. A gap of (3, 2, 4) loses its height
// and measures 5; with radius 0.5 the result is 4.5. Without a target it is infinite, which fails
// every range test.
float MeleeBrain::EdgeDistance() const {
  const EnemyBase* self = self_.Get();
  const Damageble* t = self ? self->target.Get() : nullptr;
  if (!t) return INFINITY;
  eng::Vec3 gap = t->transform().position() - transform().position();
  gap.y = 0;
  return gap.Magnitude() - self->radius;
}

void MeleeBrain::Chase(float distance) {
  eng::NavMeshAgent* agent = agent_.Get();
  const Damageble* t = self_ ? self_->target.Get() : nullptr;
  if (!agent || !t) return;
  const eng::Vec3 goal = t->transform().position();
  // A path is set on entering the chase and then only when the target strays from the agent's
  // destination: 0.3 away keeps the path, 0.6 renews it.
  if (phase_ != Phase::Chase ||
      eng::Vec3::Distance(agent->destination(), goal) > kRepathDistance) {
    agent->SetStopped(false);
    agent->SetDestination(goal);
  }
  if (phase_ != Phase::Chase) Show(Phase::Chase);
  // Set directly rather than through Enter, so the phase timer is left alone.
  phase_ = Phase::Chase;
  (void)distance;
}

void MeleeBrain::Update() {
  EnemyBase* self = self_.Get();
  if (!self || phase_ == Phase::Dead) return;
  if (self->IsDead()) {
    Enter(Phase::Dead);
    return;
  }
  const float dt = eng::Time::deltaTime();
  phaseTimer_ -= dt;
  if (!self->target) {
    retargetTimer_ -= dt;
    if (retargetTimer_ <= 0) {
      retargetTimer_ = retargetSeconds;
      FindTarget();
    }
    // Asked again because FindTarget may just have set one; if so, the same update goes on to act
    // on it.
    if (!self->target) {
      if (phase_ == Phase::Chase || phase_ == Phase::WindUp) Enter(Phase::Idle);
      return;
    }
  }
  const float distance = EdgeDistance();
  switch (phase_) {
    case Phase::Idle:
    case Phase::Chase:
      // While the cool-down runs, a target in attack range falls through to the chase instead.
      if (distance <= attackRange && self->blackboard.attackCooldown <= 0) {
        Enter(Phase::WindUp, windUp);
        self->BeginAttack();
      } else if (distance <= sightRange) {
        Chase(distance);
      } else {
        self->DropTarget();
        Enter(Phase::Idle);
      }
      break;
    case Phase::WindUp:
      if (phaseTimer_ > 0) break;
      if (distance <= attackRange * kStrikeReachSlack) {
        self->ResolveStrike(static_cast<KnockBackType>(strikeKind));
      }
      // Runs whether or not the strike was in reach, so a whiffed wind-up also lifts the threat
      // and starts the cool-down.
      self->EndAttack();
      self->blackboard.attackCooldown = attackInterval;
      Enter(Phase::Recover, recoverSeconds);
      break;
    case Phase::Recover:
    case Phase::Reel:
      if (phaseTimer_ <= 0) Enter(Phase::Idle);
      break;
    case Phase::Dead:
      break;
  }
}

}  // namespace game

SF_REGISTER(game::MeleeBrain, "Game.MeleeBrain", SF_BASES(eng::Component));
