/*
 * On start, finds the agent on its own object and the target's transform, then hands the target's
 * position to the agent; if either is absent it logs a warning and sends nothing.
 */
#include "engine/nav/nav_goal.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"

namespace eng {

SF_REGISTER(eng::NavGoal, "Eng.NavGoal", SF_BASES(eng::Component));

void NavGoal::Start() {
  const std::string who = "NavGoal on \"" + gameObject().name() + "\": ";
  NavMeshAgent* agent = GetComponent<NavMeshAgent>();
  if (!agent) {
    Log::Warning(who + "the object has no NavMeshAgent to send");
    return;
  }
  const Transform* goal = target_.Get();
  if (!goal) {
    Log::Warning(who + "no target to walk to");
    return;
  }
  agent->SetDestination(goal->position());  // warns by itself when the agent is off the mesh
}

}  // namespace eng
