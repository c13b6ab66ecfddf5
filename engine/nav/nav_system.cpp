/*
 * Owns a world's mesh and crowd and keeps a list of the agents using them. Once per frame
 * AfterUpdate lets the agents report moves of their objects, steps the crowd, then lets them write
 * the results back. The crowd exists only while a built mesh does, and agents reach it through
 * their pointer to this system, so replacing the mesh has to reset both the crowd and their slot
 * ids.
 */
#include "engine/nav/nav_system.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"

namespace eng {
namespace {

// Big enough for the bulkiest walker; the crowd sizes its neighbour grid from it.
constexpr float kMaxAgentRadius = 2.0f;

}  // namespace

NavSystem::NavSystem(World& world, int maxAgents) : world_(world), maxAgents_(maxAgents) {}

// Agents may outlive the system. With system_ null, their later Detach returns at once instead of
// reaching into freed memory.
NavSystem::~NavSystem() {
  for (NavMeshAgent* agent : agents_) {
    agent->system_ = nullptr;
    agent->systemIndex_ = -1;
    agent->crowdId_ = -1;
  }
}

NavSystem* NavSystem::For(const World& world) { return world.FindService<NavSystem>(); }

bool NavSystem::SamplePosition(const World& world, const Vec3& point, float maxDistance,
                               NavHit& hit) {
  hit = {};
  const NavSystem* nav = For(world);
  return nav && nav->mesh_.SamplePosition(point, maxDistance, hit);
}

void NavSystem::SetMesh(NavMesh mesh) {
  // The crowd steers over the old mesh's data: it goes first.
  for (NavMeshAgent* agent : agents_) agent->crowdId_ = -1;
  crowd_.reset();
  mesh_ = std::move(mesh);
  if (mesh_.IsBuilt()) crowd_ = std::make_unique<NavCrowd>(mesh_, maxAgents_, kMaxAgentRadius);
  // Destinations are kept, so agents on their way plan again over the new mesh.
  for (NavMeshAgent* agent : agents_) agent->Place(agent->transform().position(), true);
}

void NavSystem::SetFocus(const Vec3& point) {
  focus_ = point;
  hasFocus_ = true;
}

void NavSystem::ClearFocus() { hasFocus_ = false; }

void NavSystem::AfterUpdate() {
  if (!crowd_ || agents_.empty()) return;
  const float deltaTime = Time::deltaTime(world_);
  if (hasFocus_) {
    crowd_->SetFocus(focus_);
  } else {
    crowd_->ClearFocus();
  }
  for (NavMeshAgent* agent : agents_) agent->BeforeStep();
  crowd_->Update(deltaTime);
  for (NavMeshAgent* agent : agents_) agent->AfterStep(deltaTime);
}

void NavSystem::Register(NavMeshAgent& agent) {
  agent.system_ = this;
  agent.systemIndex_ = static_cast<int>(agents_.size());
  agents_.push_back(&agent);
}

void NavSystem::Unregister(NavMeshAgent& agent) {
  const int index = agent.systemIndex_;
  const size_t slot = static_cast<size_t>(index);
  if (index < 0 || slot >= agents_.size() || agents_[slot] != &agent) return;
  // The last agent fills the gap, which avoids shifting the rest: removing A from A, B, C leaves
  // C, B, with C now at index 0. If the agent is itself the last, it is written onto itself, so
  // its index may be cleared only afterwards.
  agents_[slot] = agents_.back();
  agents_[slot]->systemIndex_ = index;
  agents_.pop_back();
  agent.systemIndex_ = -1;
  agent.system_ = nullptr;
}

}  // namespace eng
