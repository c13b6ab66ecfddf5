/*
 * Turns the hero's trigger contacts into calls on the ShippingMission: CollectItem from the start
 * point, DestinationReached from an end point. The start point spends its use on first contact, an
 * end point only once the mission accepts the delivery.
 */
#include "game/missions/shipping_points.h"

#include "engine/core/named_ops.h"
#include "engine/physics/collider.h"
#include "game/missions/mission_point.h"
#include "game/missions/shipping_mission.h"
#include "game/missions/shipping_npc.h"

namespace game {

void ShippingMissionStartPoint::OnTriggerEnter(eng::Collider& other) {
  if (triggered || !IsHero(other)) return;
  triggered = true;
  if (ShippingMission* mission = shippingMission.Get()) mission->CollectItem(other.transform());
  DisableIndicator(gameObject());
  HideFirstParticles(gameObject());
  if (eng::GameObject* cargo = box.Get()) cargo->SetActive(false);
}

void ShippingMissionEndPoint::OnTriggerEnter(eng::Collider& other) {
  if (reached || !IsHero(other)) return;
  ShippingMission* mission = shippingMission.Get();
  // A refusal leaves reached false, so a hero who passes before the pick-up can still deliver here
  // later.
  if (!mission || !mission->DestinationReached()) return;
  reached = true;
  // The name must match the operation registered below. Hiding the point at once would take the
  // customer, its child, away before it eats.
  Invoke("SetActiveFalse", kHideDelay);
  if (ShippingNPC* customer = GetComponentInChildren<ShippingNPC>(true)) customer->Eat();
  HideFirstParticles(gameObject());
  DisableIndicator(gameObject());
}

void ShippingMissionEndPoint::SetActiveFalse() { gameObject().SetActive(false); }

}  // namespace game

SF_REGISTER(game::ShippingMissionStartPoint, "Game.ShippingMissionStartPoint",
            SF_BASES(eng::Component));
SF_REGISTER(game::ShippingMissionEndPoint, "Game.ShippingMissionEndPoint",
            SF_BASES(eng::Component));
SF_OPERATIONS(game::ShippingMissionEndPoint, eng::Component,
              eng::op("SetActiveFalse", &game::ShippingMissionEndPoint::SetActiveFalse))
