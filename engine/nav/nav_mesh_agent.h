#pragma once
// A component that walks its object over the world's navigation mesh: give it a destination and
// the crowd steers it there. While enabled it is one agent of the world's NavSystem; it is placed
// at the mesh point nearest its object when it is enabled (a warning when there is none).
//
// With position sync on (the default) the object follows the agent, and moving the object from
// elsewhere warps the agent there, keeping its destination. With sync off the agent moves on
// alone (nextPosition); switching sync back on brings the agent to where the object stands.
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "engine/nav/nav_agent_params.h"

namespace eng {

class NavCrowd;
class NavSystem;

class NavMeshAgent : public Component {
  SF_TYPE(NavMeshAgent)

  template <class V>
  void Fields(V& v) {
    v("speed", params_.speed);
    v("acceleration", params_.acceleration);
    v("angularSpeed", angularSpeed_);
    v("stoppingDistance", params_.stoppingDistance);
    v("radius", params_.radius, FieldFlag::NonNegative);
    v("height", params_.height, FieldFlag::NonNegative);
    v("updatePosition", updatePosition_);
    v("updateRotation", updateRotation_);
  }

  ~NavMeshAgent() override;

  void OnEnable() override;
  void OnDisable() override;

  // False, with a warning, when the agent is not on a mesh or no mesh point is near target.
  bool SetDestination(const Vec3& target);
  // The mesh point it is heading for (where it stands when it has none).
  Vec3 destination() const;
  void ResetPath();
  // Moves agent and object to the mesh point nearest position at once, dropping the path. Also
  // places an agent that could not be placed when enabled.
  bool Warp(const Vec3& position);

  float speed() const { return params_.speed; }
  void SetSpeed(float speed);
  float acceleration() const { return params_.acceleration; }
  void SetAcceleration(float acceleration);
  float angularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  float stoppingDistance() const { return params_.stoppingDistance; }
  void SetStoppingDistance(float distance);
  float radius() const { return params_.radius; }
  void SetRadius(float radius);
  float height() const { return params_.height; }
  void SetHeight(float height);
  // A stopped agent brakes and holds its path until resumed.
  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped);
  bool updatePosition() const { return updatePosition_; }
  void SetUpdatePosition(bool on);
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool on) { updateRotation_ = on; }

  bool isOnNavMesh() const { return crowdId_ >= 0; }
  bool pathPending() const;
  bool hasPath() const;
  float remainingDistance() const;
  // No path still being planned and no farther than the stopping distance from the destination.
  bool ReachedDestination() const;
  Vec3 velocity() const;
  Vec3 nextPosition() const;  // the agent's own position, which the object follows when synced

 private:
  friend class NavSystem;

  void Attach();
  void Detach();
  void Place(const Vec3& position, bool keepDestination);
  void PushParams();
  void WarnOffMesh(const char* operation);
  void BeforeStep();
  void AfterStep(float deltaTime);
  void WriteTransform(const Vec3& position);
  void Turn(float deltaTime);
  NavCrowd* crowd() const;

  NavAgentParams params_;
  float angularSpeed_ = 120;
  bool updatePosition_ = true;
  bool updateRotation_ = true;
  bool stopped_ = false;

  NavSystem* system_ = nullptr;
  int systemIndex_ = -1;
  int crowdId_ = -1;
  bool hasDestination_ = false;
  bool pullToObject_ = false;  // sync was switched back on: the agent goes to the object
  bool warnedOffMesh_ = false;
  Vec3 destination_;
  Vec3 written_;  // where the object was last put, to notice moves made by others
};

}  // namespace eng
