#pragma once
// Turns its object to face where its navigation agent is heading, while the agent has a path.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/nav/nav_mesh_agent.h"

namespace game {

class RotateToAgentVelocity : public eng::Component {
  SF_TYPE(RotateToAgentVelocity)

  static constexpr float kTurnRate = 10;  // share of the way turned per second

  eng::Ref<eng::NavMeshAgent> agent;

  template <class V>
  void Fields(V& v) {
    v("agent", agent);
  }

  void Update() override;
};

}  // namespace game
