/*
 * Keeps the wanted destination, speed and switches in fields and pushes them onto the NavMeshAgent
 * that Awake looks up. Stop and movement changes go through Apply, which rewrites the agent's
 * settings from those fields, so the order of the calls does not matter. With no agent, the
 * setters only store their values.
 */
#include "engine/nav/path_agent.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"

SF_REGISTER(eng::PathAgent, "Eng.PathAgent", SF_BASES(eng::Component));

namespace eng {

void PathAgent::Awake() {
  agent_ = GetComponent<NavMeshAgent>();
  if (!agent_) {
    Log::Error("'" + gameObject().name() + "': a PathAgent needs a NavMeshAgent beside it");
    return;
  }
  // Must be read before the first Apply, which overwrites the agent's flag; read while movement is
  // off, it would give false and turning would never come back.
  turns_ = agent_->updateRotation();
}

void PathAgent::Start() { Apply(); }

void PathAgent::SetDestination(const Vec3& target) {
  destination_ = target;
  hasDestination_ = true;
  NavMeshAgent* agent = agent_.Get();
  if (!agent) return;
  const bool planning = agent->hasPath() || agent->pathPending();
  // Measured from the last planned target, not the last one asked for, so small steps add up: at
  // 0.25, a target moving 0.1 a call is planned again on the third call.
  if (hasPlan_ && planning && Vec3::Distance(planned_, target) <= repathDistance) return;
  // A refused request leaves hasPlan_ false, so the next call tries again even for the same
  // target.
  hasPlan_ = agent->SetDestination(target);
  planned_ = target;
}

void PathAgent::SetMaxSpeed(float speed) {
  maxSpeed = speed;
  if (NavMeshAgent* agent = agent_.Get()) agent->SetSpeed(speed);
}

void PathAgent::SetStopped(bool stopped) {
  stopped_ = stopped;
  Apply();
}

void PathAgent::SetCanMove(bool canMove) {
  canMove_ = canMove;
  Apply();
}

void PathAgent::Apply() {
  NavMeshAgent* agent = agent_.Get();
  if (!agent) return;
  agent->SetSpeed(maxSpeed);
  // Two separate reasons to hold: switching movement back on does not release an agent that
  // SetStopped still holds.
  agent->SetStopped(stopped_ || !canMove_);
  // Sync off while switched off: the agent does not write the object, and switching sync back on
  // brings the agent to wherever the object was carried meanwhile.
  agent->SetUpdatePosition(canMove_);
  agent->SetUpdateRotation(canMove_ && turns_);
}

bool PathAgent::ReachedDestination() const {
  const NavMeshAgent* agent = agent_.Get();
  return hasDestination_ && hasPlan_ && agent && agent->ReachedDestination();
}

Vec3 PathAgent::velocity() const {
  const NavMeshAgent* agent = agent_.Get();
  return agent && canMove_ ? agent->velocity() : Vec3{};
}

}  // namespace eng

namespace eng {

NavMeshAgent* PathAgent::navAgent() const { return agent_.Get(); }

}  // namespace eng
