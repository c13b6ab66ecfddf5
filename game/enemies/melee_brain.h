#pragma once
// The simplest fighter: walks to the hero over the navigation mesh, announces a strike when in
// reach, strikes after its wind-up, and reels from the hits its hit model reports.
#include <cstdint>

#include "engine/anim/clip_transition.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/player/damage/hit_info.h"

namespace eng {
class AnimationPlayer;
class NavMeshAgent;
}

namespace game {

class EnemyBase;

class MeleeBrain : public eng::Component {
  SF_TYPE(MeleeBrain)

  enum class Phase { Idle, Chase, WindUp, Recover, Reel, Dead };

  static constexpr float kKnockedOutPitch = -90;  // degrees: a dead body lies on its back

  float attackRange = 1.8f;     // metres between the bodies' edges
  float windUp = 0.6f;          // seconds from the announcement to the strike
  float attackInterval = 2;     // seconds from one strike to the next
  float recoverSeconds = 0.4f;  // after a strike
  float reelSeconds = 0.5f;     // per reacting hit
  float sightRange = 25;
  float retargetSeconds = 1;    // how often a brain without a target looks for the hero
  int strikeKind = 1;  // the knock-back kind of its strikes (Slight)
  // What the body plays in each phase (none: it keeps what it plays). The strike clip runs
  // through the wind-up and the recovery, its blow landing as the wind-up ends.
  eng::ClipTransition idleAnim;
  eng::ClipTransition chaseAnim;
  eng::ClipTransition strikeAnim;
  eng::ClipTransition reelAnim;
  eng::ClipTransition deathAnim;

  template <class V>
  void Fields(V& v) {
    v("attackRange", attackRange);
    v("windUp", windUp);
    v("attackInterval", attackInterval);
    v("recoverSeconds", recoverSeconds);
    v("reelSeconds", reelSeconds);
    v("sightRange", sightRange);
    v("retargetSeconds", retargetSeconds);
    v("strikeKind", strikeKind);
    v("idleAnim", idleAnim);
    v("chaseAnim", chaseAnim);
    v("strikeAnim", strikeAnim);
    v("reelAnim", reelAnim);
    v("deathAnim", deathAnim);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  Phase phase() const { return phase_; }

 private:
  void FindTarget();
  void Chase(float distance);
  void Enter(Phase phase, float seconds = 0);
  void OnReaction(KnockBackType kind);
  void LayDown();
  void Show(Phase phase);
  float EdgeDistance() const;

  eng::Ref<EnemyBase> self_;
  eng::Ref<eng::NavMeshAgent> agent_;
  eng::Ref<eng::AnimationPlayer> body_;
  Phase phase_ = Phase::Idle;
  float phaseTimer_ = 0;
  float retargetTimer_ = 0;
  std::uint64_t reactionToken_ = 0;
};

}  // namespace game
