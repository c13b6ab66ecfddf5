/*
 * Eases the object's rotation toward its agent's velocity each frame, leaving it as it is without
 * an agent, a path or movement.
 */
#include "game/enemies/armed/rotate_to_agent_velocity.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"

namespace game {

void RotateToAgentVelocity::Update() {
  const eng::NavMeshAgent* nav = agent.Get();
  if (!nav || !nav->hasPath()) return;
  const eng::Vec3 heading = nav->velocity();
  // Standing still on its path gives no heading to look along.
  if (heading.Magnitude() <= 1e-5f) return;
  eng::Transform& self = transform();
  // The share is of the angle still left, so the turn slows as it closes: a 0.02 s frame covers
  // 0.2 of it.
  self.SetRotation(eng::Quat::Slerp(self.rotation(), eng::Quat::LookRotation(heading),
                                    kTurnRate * eng::Time::deltaTime(world())));
}

}  // namespace game

SF_REGISTER(game::RotateToAgentVelocity, "Game.RotateToAgentVelocity", SF_BASES(eng::Component));
