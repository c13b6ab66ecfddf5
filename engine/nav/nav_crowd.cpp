#include "engine/nav/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <cmath>
#include <type_traits>

#include "engine/nav/nav_crowd_step.h"
#include "engine/nav/nav_detour.h"
#include "engine/nav/nav_mesh.h"

namespace eng {

using namespace nav_internal;

static_assert(std::is_same_v<dtPolyRef, unsigned int>, "the header names polygons as 32-bit refs");

namespace {

// Detour drops the end corner once an agent is this close; it gets no closer.
constexpr float kArrivedDistance = 0.01f;
// A destination moved less than this (a chased target, one frame later) slides the end of the
// current path along the surface instead of planning again from scratch every frame.
constexpr float kSlideDistance = 2.0f;
// Within this many radii of the end an agent stops avoiding and homes in (Detour's crowd brakes
// over two radii).
constexpr float kHomingRadii = 2.0f;
// Our own lookups only snap points and slide path ends; they need few nodes.
constexpr int kLookupNodes = 512;

// Values from data may be anything; Detour divides by some of them.
NavAgentParams Checked(const NavAgentParams& p) {
  const NavAgentParams defaults;
  auto pick = [](float value, float fallback, float min) {
    return std::isfinite(value) && value >= min ? value : fallback;
  };
  NavAgentParams c;
  c.radius = pick(p.radius, defaults.radius, 0.01f);
  c.height = pick(p.height, defaults.height, 0.01f);
  c.speed = pick(p.speed, 0.0f, 0.0f);
  c.acceleration = pick(p.acceleration, 0.0f, 0.0f);
  c.stoppingDistance = pick(p.stoppingDistance, 0.0f, 0.0f);
  return c;
}

}  // namespace

dtCrowdAgentParams NavCrowd::DetourParams(const NavAgentParams& p, float speed, bool homing,
                                          bool inSight) const {
  dtCrowdAgentParams d{};
  d.radius = p.radius;
  d.height = p.height;
  d.maxAcceleration = p.acceleration;
  d.maxSpeed = speed;
  d.collisionQueryRange = p.radius * steering_.neighbourRadii;
  d.pathOptimizationRange = p.radius * steering_.pathOptimizationRadii;
  d.separationWeight = 2.0f;
  d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  // Straightening casts a ray along the path every update; an agent that already sees the end
  // of its path walks straight at it anyway (a chaser in the open street, most of a chase).
  if (!inSight || steering_.straightenWhenEndInSight) d.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
  // Avoidance keeps a radius off the mesh's edges, but the mesh is already shrunk by the radius:
  // a destination on an edge (the nearest point to somewhere unreachable) would stay a radius
  // away for ever. Close to the end the agent steers straight at it instead. An agent held still
  // has no speed to share out: every velocity avoidance could choose for it is zero, so it is
  // spared the sampling (a fight's thugs mostly stand round the hero).
  if (!homing && speed > 0.0f) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  d.obstacleAvoidanceType = 0;
  d.queryFilterType = 0;
  d.userData = nullptr;
  return d;
}

namespace {

bool IsPending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Sums the corners the crowd already knows; past them, the straight line to the path's end.
float CornerDistance(const dtCrowdAgent& agent) {
  float distance = 0.0f;
  const float* from = agent.npos;
  for (int i = 0; i < agent.ncorners; ++i) {
    const float* corner = &agent.cornerVerts[i * 3];
    distance += dtVdist(from, corner);
    from = corner;
  }
  const bool endKnown =
      agent.ncorners > 0 && (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  if (!endKnown) distance += dtVdist(from, agent.corridor.getTarget());
  return distance;
}

}  // namespace

void NavCrowd::CrowdDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
void NavCrowd::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

NavCrowd::NavCrowd(const NavMesh& mesh, int maxAgents, float maxAgentRadius,
                   const NavSteering& steering)
    : steering_(steering) {
  dtNavMesh* detour = mesh.detourMesh();
  if (!detour || maxAgents <= 0 || !(maxAgentRadius > 0.0f)) return;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
  if (!crowd || !query || !crowd->init(maxAgents, maxAgentRadius, detour) ||
      dtStatusFailed(query->init(detour, kLookupNodes))) {
    return;
  }
  crowd->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
  // Adaptive sampling: smooth enough for a street, cheap for a hundred.
  const auto count = [](int value, int most) {
    return static_cast<unsigned char>(value < 1 ? 1 : value > most ? most : value);
  };
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = count(steering.avoidanceDivisions, DT_MAX_PATTERN_DIVS);
  avoid.adaptiveRings = count(steering.avoidanceRings, DT_MAX_PATTERN_RINGS);
  avoid.adaptiveDepth = count(steering.avoidanceDepth, 5);
  crowd->setObstacleAvoidanceParams(0, &avoid);
  auto step = std::make_unique<CrowdStep>();
  if (!step->Init(*crowd, detour, query.get(), maxAgents, maxAgentRadius)) return;
  crowd_ = std::move(crowd);
  query_ = std::move(query);
  step_ = std::move(step);
  agents_.resize(static_cast<size_t>(maxAgents));
  active_.reserve(static_cast<size_t>(maxAgents));
  coasting_.reserve(static_cast<size_t>(maxAgents));
}

NavCrowd::~NavCrowd() = default;

dtPolyRef NavCrowd::Snap(const Vec3& point, float* nearest) {
  for (int i = 0; i < snapsKept_; ++i) {
    const Snapped& s = snaps_[i];
    if (s.point.x == point.x && s.point.y == point.y && s.point.z == point.z) {
      dtVcopy(nearest, s.nearest);
      return s.ref;
    }
  }
  const Float3 p = ToDetour(point);
  dtPolyRef ref = 0;
  query_->findNearestPoly(p.v, kSnapHalfExtents, crowd_->getFilter(0), &ref, nearest);
  if (!ref) return 0;  // not kept: such points are rare, and a miss costs its query anyway
  Snapped& s = snaps_[nextSnap_];
  nextSnap_ = (nextSnap_ + 1) % kSnapsKept;
  snapsKept_ = snapsKept_ < kSnapsKept ? snapsKept_ + 1 : kSnapsKept;
  s.point = point;
  s.ref = ref;
  dtVcopy(s.nearest, nearest);
  return ref;
}

const NavCrowd::Agent* NavCrowd::Find(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= agents_.size()) return nullptr;
  const Agent& agent = agents_[static_cast<size_t>(id)];
  return agent.activeIndex >= 0 ? &agent : nullptr;
}

bool NavCrowd::Contains(int id) const { return Find(id) != nullptr; }

int NavCrowd::Add(const Vec3& position, const NavAgentParams& params) {
  if (!crowd_ || static_cast<size_t>(ActiveCount()) >= agents_.size()) return kNoAgent;
  float nearest[3];
  if (!Snap(position, nearest)) return kNoAgent;
  const NavAgentParams checked = Checked(params);
  const dtCrowdAgentParams detourParams = DetourParams(checked, checked.speed, false, false);
  const int id = crowd_->addAgent(nearest, &detourParams);
  if (id < 0 || static_cast<size_t>(id) >= agents_.size()) return kNoAgent;
  Agent& agent = agents_[static_cast<size_t>(id)];
  agent = Agent{};
  agent.params = checked;
  agent.destination = FromDetour(nearest);
  agent.appliedSpeed = checked.speed;
  agent.activeIndex = ActiveCount();
  active_.push_back(id);
  step_->Placed(id);
  return id;
}

void NavCrowd::Remove(int id) {
  Agent* agent = Find(id);
  if (!agent) return;
  crowd_->removeAgent(id);
  const int last = active_.back();
  active_[static_cast<size_t>(agent->activeIndex)] = last;
  agents_[static_cast<size_t>(last)].activeIndex = agent->activeIndex;
  active_.pop_back();
  agent->activeIndex = -1;
}

void NavCrowd::ApplyParams(int id, Agent& agent) {
  const float speed = agent.stopped || agent.holding ? 0.0f : agent.params.speed;
  if (speed == agent.appliedSpeed && agent.homing == agent.appliedHoming &&
      agent.inSight == agent.appliedInSight) {
    return;
  }
  const dtCrowdAgentParams detourParams =
      DetourParams(agent.params, speed, agent.homing, agent.inSight);
  crowd_->updateAgentParameters(id, &detourParams);
  agent.appliedSpeed = speed;
  agent.appliedHoming = agent.homing;
  agent.appliedInSight = agent.inSight;
}

void NavCrowd::SetParams(int id, const NavAgentParams& params) {
  Agent* agent = Find(id);
  if (!agent) return;
  agent->params = Checked(params);
  agent->appliedSpeed = -1.0f;
  ApplyParams(id, *agent);
}

const NavAgentParams& NavCrowd::params(int id) const {
  static const NavAgentParams kNone;
  const Agent* agent = Find(id);
  return agent ? agent->params : kNone;
}

bool NavCrowd::SlideTarget(int id, const float* target) {
  dtCrowdAgent* detour = crowd_->getEditableAgent(id);
  if (detour->targetState != DT_CROWDAGENT_TARGET_VALID || detour->corridor.getPathCount() == 0 ||
      dtVdist2D(target, detour->targetPos) > kSlideDistance) {
    return false;
  }
  if (!detour->corridor.moveTargetPosition(target, query_.get(), crowd_->getFilter(0)) ||
      dtVdist2D(detour->corridor.getTarget(), target) > kArrivedDistance) {
    return false;  // something is in the way; plan properly
  }
  detour->targetRef = detour->corridor.getLastPoly();
  dtVcopy(detour->targetPos, target);
  return true;
}

bool NavCrowd::SetDestination(int id, const Vec3& target) {
  Agent* agent = Find(id);
  if (!agent) return false;
  float nearest[3];
  const dtPolyRef ref = Snap(target, nearest);
  if (!ref) return false;
  agent->destination = FromDetour(nearest);
  if (SlideTarget(id, nearest)) return true;
  agent->homing = false;
  agent->inSight = false;
  return crowd_->requestMoveTarget(id, ref, nearest);
}

void NavCrowd::ResetPath(int id) {
  Agent* agent = Find(id);
  if (!agent) return;
  crowd_->resetMoveTarget(id);
  agent->destination = Position(id);
  agent->holding = false;
  agent->homing = false;
  agent->inSight = false;
}

void NavCrowd::SetStopped(int id, bool stopped) {
  Agent* agent = Find(id);
  if (!agent) return;
  agent->stopped = stopped;
  ApplyParams(id, *agent);
}

bool NavCrowd::isStopped(int id) const {
  const Agent* agent = Find(id);
  return agent && agent->stopped;
}

bool NavCrowd::Warp(int id, const Vec3& position) {
  Agent* agent = Find(id);
  if (!agent) return false;
  float nearest[3];
  const dtPolyRef ref = Snap(position, nearest);
  if (!ref) return false;
  // The same fresh state the crowd gives an agent it adds, so the id stays the same.
  dtCrowdAgent* detour = crowd_->getEditableAgent(id);
  detour->corridor.reset(ref, nearest);
  detour->boundary.reset();
  detour->partial = false;
  detour->topologyOptTime = 0.0f;
  detour->targetReplanTime = 0.0f;
  detour->nneis = 0;
  detour->ncorners = 0;
  dtVset(detour->dvel, 0, 0, 0);
  dtVset(detour->nvel, 0, 0, 0);
  dtVset(detour->vel, 0, 0, 0);
  dtVcopy(detour->npos, nearest);
  detour->desiredSpeed = 0.0f;
  detour->state = DT_CROWDAGENT_STATE_WALKING;
  detour->targetState = DT_CROWDAGENT_TARGET_NONE;
  agent->destination = FromDetour(nearest);
  agent->holding = false;
  agent->homing = false;
  agent->inSight = false;
  step_->Placed(id);
  return true;
}

void NavCrowd::SetFocus(const Vec3& point) {
  focus_ = point;
  hasFocus_ = true;
}

void NavCrowd::SetAsideFar() {
  coasting_.clear();
  // The far agents all steer on the same updates, so that whenever they steer they see each
  // other; only those near the focus miss them on the others.
  if (!hasFocus_ || !(steering_.fullRateDistance >= 0.0f) || (updates_ & 1u) == 0) return;
  const Float3 focus = ToDetour(focus_);
  const float farSq = steering_.fullRateDistance * steering_.fullRateDistance;
  for (int id : active_) {
    const Agent& agent = agents_[static_cast<size_t>(id)];
    dtCrowdAgent* detour = crowd_->getEditableAgent(id);
    // Only a plain walk coasts: no path on its way, no braking, not on an off-mesh link.
    if (agent.stopped || agent.holding || detour->state != DT_CROWDAGENT_STATE_WALKING ||
        detour->targetState != DT_CROWDAGENT_TARGET_VALID ||
        dtVdist2DSqr(detour->npos, focus.v) <= farSq) {
      continue;
    }
    detour->active = false;  // the crowd skips it this update, and others do not see it
    coasting_.push_back(id);
  }
}

void NavCrowd::Coast(float deltaTime) {
  for (int id : coasting_) {
    dtCrowdAgent* detour = crowd_->getEditableAgent(id);
    detour->active = true;
    // On toward the velocity last planned, as fast as the agent may change it.
    float change[3];
    dtVsub(change, detour->nvel, detour->vel);
    const float most = detour->params.maxAcceleration * deltaTime;
    const float size = dtVlen(change);
    if (size > most) dtVscale(change, change, most / size);
    dtVadd(detour->vel, detour->vel, change);
    float to[3];
    dtVmad(to, detour->npos, detour->vel, deltaTime);
    detour->corridor.movePosition(to, query_.get(), crowd_->getFilter(0));
    dtVcopy(detour->npos, detour->corridor.getPos());
  }
  coasting_.clear();
}

void NavCrowd::Update(float deltaTime) {
  if (!crowd_ || !(deltaTime > 0.0f) || active_.empty()) return;
  for (int id : active_) ApplyParams(id, agents_[static_cast<size_t>(id)]);
  ++updates_;
  SetAsideFar();
  if (steering_.libraryStep) {
    crowd_->update(deltaTime, nullptr);
  } else {
    step_->Run(deltaTime);
  }
  Coast(deltaTime);
  for (int id : active_) {
    Agent& agent = agents_[static_cast<size_t>(id)];
    const dtCrowdAgent& detour = *crowd_->getAgent(id);
    const bool valid = detour.targetState == DT_CROWDAGENT_TARGET_VALID;
    const float left = valid ? CornerDistance(detour) : kUnknownDistance;
    agent.holding = left <= agent.params.stoppingDistance;
    agent.homing = left <= agent.params.radius * kHomingRadii;
    agent.inSight = valid && detour.ncorners == 1 && (detour.cornerFlags[0] & DT_STRAIGHTPATH_END);
  }
}

Vec3 NavCrowd::Position(int id) const {
  return Find(id) ? FromDetour(crowd_->getAgent(id)->npos) : Vec3{};
}

Vec3 NavCrowd::Velocity(int id) const {
  return Find(id) ? FromDetour(crowd_->getAgent(id)->vel) : Vec3{};
}

Vec3 NavCrowd::Destination(int id) const {
  const Agent* agent = Find(id);
  return agent ? agent->destination : Vec3{};
}

bool NavCrowd::PathPending(int id) const {
  return Find(id) && IsPending(crowd_->getAgent(id)->targetState);
}

bool NavCrowd::HasPath(int id) const {
  if (!Find(id)) return false;
  const dtCrowdAgent& detour = *crowd_->getAgent(id);
  if (IsPending(detour.targetState)) return true;
  return detour.targetState == DT_CROWDAGENT_TARGET_VALID &&
         CornerDistance(detour) > kArrivedDistance;
}

float NavCrowd::RemainingDistance(int id) const {
  if (!Find(id)) return 0.0f;
  const dtCrowdAgent& detour = *crowd_->getAgent(id);
  switch (detour.targetState) {
    case DT_CROWDAGENT_TARGET_NONE:
      return 0.0f;
    case DT_CROWDAGENT_TARGET_VALID: {
      const float distance = CornerDistance(detour);
      return distance <= kArrivedDistance ? 0.0f : distance;
    }
    default:
      return kUnknownDistance;
  }
}

bool NavCrowd::ReachedDestination(int id) const {
  const Agent* agent = Find(id);
  return agent && !PathPending(id) && RemainingDistance(id) <= agent->params.stoppingDistance;
}

}  // namespace eng
