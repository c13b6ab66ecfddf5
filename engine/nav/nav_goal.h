#pragma once
// Sends the NavMeshAgent of its object to a target object's position when it starts, so a scene
// can have a walker heading somewhere without code of its own. It gives the destination once; the
// target moving later does not steer the agent.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"

namespace eng {

class NavGoal : public Component {
  SF_TYPE(NavGoal)

  template <class V>
  void Fields(V& v) {
    v("target", target_);
  }

  void Start() override;

  Transform* target() const { return target_.Get(); }
  void SetTarget(Transform* target) { target_ = target; }

 private:
  Ref<Transform> target_;
};

}  // namespace eng
