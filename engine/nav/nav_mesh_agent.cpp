/*
 * Ties one object to one agent of the world's crowd. Enabling registers it with the NavSystem and
 * asks the crowd for a slot, kept as crowdId_; -1 means no slot, and getters then fall back to
 * stored or neutral values. Settings, stop flag and destination are also stored here, so the agent
 * can be placed afresh after a change of mesh. Around a crowd step the system calls BeforeStep,
 * which carries outside moves of the object to the agent, and AfterStep, which writes the agent's
 * result back.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_system.h"

namespace eng {

SF_REGISTER(eng::NavMeshAgent, "Eng.NavMeshAgent", SF_BASES(eng::Component));

namespace {

// Farther than this from where we last put it, the object was moved by someone else.
constexpr float kMovedTolerance = 1e-3f;
// Slower than this an agent keeps its heading rather than turning toward jitter.
constexpr float kTurnMinSpeed = 0.1f;

std::string Describe(const Vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

NavMeshAgent::~NavMeshAgent() { Detach(); }

void NavMeshAgent::OnEnable() { Attach(); }

void NavMeshAgent::OnDisable() { Detach(); }

NavCrowd* NavMeshAgent::crowd() const { return system_ ? system_->crowd() : nullptr; }

// Registering comes first because Place reaches the crowd through system_. Without a mesh the
// agent stays registered and waits for SetMesh.
void NavMeshAgent::Attach() {
  NavSystem* nav = NavSystem::For(world());
  if (!nav) {
    Log::Warning("NavMeshAgent on \"" + gameObject().name() + "\": this world has no navigation");
    return;
  }
  nav->Register(*this);
  Place(transform().position(), false);
}

// The slot is given back before Unregister clears system_, which crowd() needs. A second call, as
// from the destructor after OnDisable, finds system_ null and does nothing.
void NavMeshAgent::Detach() {
  if (!system_) return;
  if (NavCrowd* c = crowd(); c && crowdId_ >= 0) c->Remove(crowdId_);
  crowdId_ = -1;
  hasDestination_ = false;
  system_->Unregister(*this);
}

// Takes a new slot without freeing an old one, so callers come here only when the agent has none.
// If the crowd gives no slot, a kept destination stays stored for a later placement.
void NavMeshAgent::Place(const Vec3& position, bool keepDestination) {
  crowdId_ = -1;
  if (!keepDestination) hasDestination_ = false;
  NavCrowd* c = crowd();
  if (!c) return;  // no mesh yet: placed when the system gets one
  crowdId_ = c->Add(position, params_);
  if (crowdId_ < 0) {
    Log::Warning("NavMeshAgent on \"" + gameObject().name() + "\": no navigation mesh near " +
                 Describe(position));
    return;
  }
  warnedOffMesh_ = false;
  c->SetStopped(crowdId_, stopped_);
  if (updatePosition_) WriteTransform(c->Position(crowdId_));
  if (hasDestination_ && !c->SetDestination(crowdId_, destination_)) hasDestination_ = false;
}

void NavMeshAgent::WarnOffMesh(const char* operation) {
  if (warnedOffMesh_) return;  // callers retry every frame; once is enough to see the fault
  warnedOffMesh_ = true;
  Log::Warning("NavMeshAgent on \"" + gameObject().name() + "\": " + operation +
               " needs an enabled agent on a navigation mesh");
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  NavCrowd* c = crowd();
  if (!c || crowdId_ < 0) {
    WarnOffMesh("SetDestination");
    return false;
  }
  if (!c->SetDestination(crowdId_, target)) return false;
  hasDestination_ = true;
  // Stores the point the crowd settled on rather than the raw target, since Place and BeforeStep
  // send it again.
  destination_ = c->Destination(crowdId_);
  return true;
}

Vec3 NavMeshAgent::destination() const {
  if (crowdId_ >= 0) return crowd()->Destination(crowdId_);
  return hasDestination_ ? destination_ : transform().position();
}

void NavMeshAgent::ResetPath() {
  // Cleared even without a slot, or the next SetMesh would take the old destination up again.
  hasDestination_ = false;
  if (crowdId_ >= 0) crowd()->ResetPath(crowdId_);
}

bool NavMeshAgent::Warp(const Vec3& position) {
  NavCrowd* c = crowd();
  if (!c) return false;
  if (crowdId_ < 0) {
    Place(position, false);
    return crowdId_ >= 0;
  }
  if (!c->Warp(crowdId_, position)) return false;
  hasDestination_ = false;
  if (updatePosition_) WriteTransform(c->Position(crowdId_));
  return true;
}

void NavMeshAgent::PushParams() {
  if (crowdId_ >= 0) crowd()->SetParams(crowdId_, params_);
}

void NavMeshAgent::SetSpeed(float speed) {
  params_.speed = speed;
  PushParams();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
  params_.acceleration = acceleration;
  PushParams();
}

void NavMeshAgent::SetStoppingDistance(float distance) {
  params_.stoppingDistance = distance;
  PushParams();
}

void NavMeshAgent::SetRadius(float radius) {
  params_.radius = radius;
  PushParams();
}

void NavMeshAgent::SetHeight(float height) {
  params_.height = height;
  PushParams();
}

void NavMeshAgent::SetStopped(bool stopped) {
  stopped_ = stopped;
  if (crowdId_ >= 0) crowd()->SetStopped(crowdId_, stopped);
}

void NavMeshAgent::SetUpdatePosition(bool on) {
  // While sync is off written_ goes stale: the object may still stand there though the agent has
  // walked on. The flag forces the warp that the distance test in BeforeStep would skip.
  if (on && !updatePosition_) pullToObject_ = true;
  updatePosition_ = on;
}

bool NavMeshAgent::pathPending() const { return crowdId_ >= 0 && crowd()->PathPending(crowdId_); }

bool NavMeshAgent::hasPath() const { return crowdId_ >= 0 && crowd()->HasPath(crowdId_); }

// Also 0 off the mesh, so 0 alone does not mean arrival; ReachedDestination is false there.
float NavMeshAgent::remainingDistance() const {
  return crowdId_ >= 0 ? crowd()->RemainingDistance(crowdId_) : 0.0f;
}

bool NavMeshAgent::ReachedDestination() const {
  return crowdId_ >= 0 && crowd()->ReachedDestination(crowdId_);
}

Vec3 NavMeshAgent::velocity() const { return crowdId_ >= 0 ? crowd()->Velocity(crowdId_) : Vec3{}; }

Vec3 NavMeshAgent::nextPosition() const {
  return crowdId_ >= 0 ? crowd()->Position(crowdId_) : transform().position();
}

void NavMeshAgent::WriteTransform(const Vec3& position) {
  transform().SetPosition(position);
  written_ = position;
}

void NavMeshAgent::BeforeStep() {
  if (crowdId_ < 0 || !updatePosition_) return;
  const Vec3 here = transform().position();
  // With written_ at x = 5, an object at 5.0005 counts as unmoved, while one at 5.2 warps the
  // agent.
  if (!pullToObject_ && Vec3::Distance(here, written_) <= kMovedTolerance) return;
  pullToObject_ = false;
  NavCrowd& c = *crowd();
  // Off the mesh the agent stays put and the object is brought back to it after the step.
  if (!c.Warp(crowdId_, here)) return;
  if (hasDestination_ && !c.SetDestination(crowdId_, destination_)) hasDestination_ = false;
}

void NavMeshAgent::AfterStep(float deltaTime) {
  if (crowdId_ < 0) return;
  if (updatePosition_) WriteTransform(crowd()->Position(crowdId_));
  if (updateRotation_) Turn(deltaTime);
}

void NavMeshAgent::Turn(float deltaTime) {
  const Vec3 v = crowd()->Velocity(crowdId_);
  // Height is dropped so that walking a slope does not tilt the object. At 120 degrees per second,
  // a step of 0.05 s turns it by at most 6 degrees.
  const Vec3 flat{v.x, 0, v.z};
  if (flat.SqrMagnitude() < kTurnMinSpeed * kTurnMinSpeed) return;
  const Quat facing = Quat::LookRotation(flat);
  transform().SetRotation(
      Quat::RotateTowards(transform().rotation(), facing, angularSpeed_ * deltaTime));
}

}  // namespace eng
