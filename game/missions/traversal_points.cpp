/*
 * Turns the hero's trigger contacts into calls on the mission: the start point hands over his
 * transform through AcceptChallenge, and a checkpoint reports through DestinationReached. Contacts
 * by anything but the hero are ignored.
 */
#include "game/missions/traversal_points.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/templates.h"
#include "engine/math/quat.h"
#include "engine/physics/collider.h"
#include "game/foundation/components/check_point_effect.h"
#include "game/missions/mission_point.h"
#include "game/missions/traversal_mission.h"

namespace game {

void TraversalMissionStartPoint::OnTriggerEnter(eng::Collider& other) {
  if (triggered || !IsHero(other)) return;
  triggered = true;
  if (TraversalMission* mission = traversalMission.Get()) {
    mission->AcceptChallenge(other.transform());
  }
  // The point switches itself off even when traversalMission resolves to nothing.
  gameObject().SetActive(false);
}

void TraversalChallengeEndPoint::Start() {
  if (!checkPointCircle) return;
  eng::GameObject* ring = eng::Templates::Instantiate(world(), checkPointCircle,
                                                      transform().position(), eng::Quat::identity);
  if (!ring) return;
  // The local values set after parenting place the ring 3.5 above the checkpoint's origin at scale
  // 6, turned as the checkpoint is.
  ring->transform().SetParent(&transform(), false);
  ring->transform().SetLocalPosition({0, kRingHeight, 0});
  ring->transform().SetLocalRotation(eng::Quat::identity);
  ring->transform().SetLocalScale({kRingScale, kRingScale, kRingScale});
}

void TraversalChallengeEndPoint::OnTriggerEnter(eng::Collider& other) {
  if (reached || !IsHero(other)) return;
  TraversalMission* mission = traversalMission.Get();
  // A refusal leaves reached false, so a checkpoint touched before the run began can still count
  // later.
  if (!mission || !mission->DestinationReached()) return;
  reached = true;
  if (auto* effect = GetComponentInChildren<CheckPointEffect>(true)) effect->Done();
  DisableIndicator(gameObject());
}

}  // namespace game

SF_REGISTER(game::TraversalMissionStartPoint, "Game.TraversalMissionStartPoint",
            SF_BASES(eng::Component));
SF_REGISTER(game::TraversalChallengeEndPoint, "Game.TraversalChallengeEndPoint",
            SF_BASES(eng::Component));
