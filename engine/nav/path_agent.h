#pragma once
// The path-finding agent that enemy behaviour drives: a destination, a maximum speed, a stopped
// flag (brake and hold the path) and a movement switch (while off, the object is not moved by
// the agent at all, so a knock-back or a scripted move can carry it; when it comes back on, the
// agent resumes from where the object stands). It sits beside a NavMeshAgent on the same object
// and steers it through the world's crowd.
//
// A destination asked for every frame (a chase) is planned again only when it has moved by more
// than repathDistance, so a chasing crowd does not plan a path per agent per frame.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"

namespace eng {

class NavMeshAgent;

class PathAgent : public Component {
  SF_TYPE(PathAgent)

  float maxSpeed = 3.5f;
  float repathDistance = 0.25f;

  template <class V>
  void Fields(V& v) {
    v("maxSpeed", maxSpeed);
    v("repathDistance", repathDistance);
  }

  void Awake() override;
  void Start() override;

  void SetDestination(const Vec3& target);
  const Vec3& destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  void SetMaxSpeed(float speed);

  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped);
  bool canMove() const { return canMove_; }
  void SetCanMove(bool canMove);

  // Arrived at the last destination asked for (within the agent's stopping distance).
  bool ReachedDestination() const;
  // Zero while movement is switched off.
  Vec3 velocity() const;

  NavMeshAgent* navAgent() const;

 private:
  void Apply();

  Ref<NavMeshAgent> agent_;
  Vec3 destination_;
  Vec3 planned_;  // the destination the agent was last given
  bool hasDestination_ = false;
  bool hasPlan_ = false;
  bool stopped_ = false;
  bool canMove_ = true;
  bool turns_ = true;  // the NavMeshAgent's own rotation setting
};

}  // namespace eng
