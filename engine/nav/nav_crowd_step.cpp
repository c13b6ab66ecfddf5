#include "engine/nav/nav_crowd_step.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>

namespace eng::nav_internal {
namespace {

// The sizes and rates the library's crowd works with; the same here so that a crowd walks the same.
constexpr int kMaxPath = 256;          // polygons in a corridor
constexpr int kPathQueueNodes = 4096;  // search nodes of the queued planner
constexpr int kQuickSearchSteps = 20;  // a new destination is first searched this far at once
constexpr int kQuickPath = 32;         // polygons the quick search may give
constexpr int kQueuedAtOnce = 8;       // longer searches handed to the queue in one update
constexpr int kQueueStepsPerUpdate = 100;
constexpr int kLookAhead = 10;          // a corridor this short that misses the target replans
constexpr float kReplanDelay = 1.0f;    // seconds before such a replan
constexpr float kTopologyDelay = 0.5f;  // seconds between an agent's corridor shortenings
constexpr int kCollisionPasses = 4;
constexpr float kCollisionShare = 0.7f;  // of half the overlap, taken back each pass

bool Walking(const dtCrowdAgent& agent) { return agent.state == DT_CROWDAGENT_STATE_WALKING; }

bool Still(const float* v) { return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f; }

bool FollowsPath(const dtCrowdAgent& agent) {
  return agent.targetState != DT_CROWDAGENT_TARGET_NONE &&
         agent.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

// Inserts an item into a list kept in order (before(a, b): a goes first) and capped at most
// items; an item that ties with the last one goes after it, one that ties with another goes
// before it. Returns the new length.
template <class T, class Before>
int InsertCapped(T* items, int count, int most, const T& item, Before before) {
  int slot = count;
  if (count > 0 && before(item, items[count - 1])) {
    slot = 0;
    while (slot < count && before(items[slot], item)) ++slot;
    const int moved = std::min(count - slot, most - slot - 1);
    for (int i = slot + moved; i > slot; --i) items[i] = items[i - 1];
  } else if (count >= most) {
    return count;
  }
  items[slot] = item;
  return std::min(count + 1, most);
}

// Longest waiting first; ties keep the order in which they were added at the end, and go before
// their equals elsewhere.
bool WaitedLonger(const dtCrowdAgent* a, const dtCrowdAgent* b) {
  return a->targetReplanTime > b->targetReplanTime;
}

// Cells are hashed into a table; agents of different cells sharing a bucket are told apart by
// their cell.
unsigned Hash(int x, int z, unsigned mask) {
  return (static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(z) * 19349663u) & mask;
}

// One number for a cell of the neighbour grid, so that telling cells apart is one comparison.
std::uint64_t CellKey(int x, int z) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(z)) << 32 |
         static_cast<std::uint32_t>(x);
}

int CellOf(float coordinate, float inverseCell) {
  const float cell = std::floor(coordinate * inverseCell);
  constexpr float kMost = 1 << 24;  // far beyond any city; keeps the cast defined
  return static_cast<int>(std::clamp(cell, -kMost, kMost));
}

}  // namespace

int PatternDivisions(const dtObstacleAvoidanceParams& params) {
  return std::clamp(static_cast<int>(params.adaptiveDivs), 1, DT_MAX_PATTERN_DIVS);
}

PatternTurns PatternTurnsFor(const dtObstacleAvoidanceParams& params) {
  PatternTurns turns;
  turns.divisions = PatternDivisions(params);
  constexpr float kPi = 3.14159265f;
  const float step = (1.0f / static_cast<float>(turns.divisions)) * kPi * 2;
  turns.full[0] = std::cos(step);
  turns.full[1] = std::sin(step);
  turns.half[0] = std::cos(step * 0.5f);
  turns.half[1] = std::sin(step * 0.5f);
  return turns;
}

namespace {

// The sampler's pattern of candidate directions, aligned to the desired velocity: the centre, then
// each ring outside in, its points fanning out both ways from its start (alternate rings start a
// half division turned). Returns the number of points, 0 for an even number of divisions.
int BuildPattern(const float* dvel, const dtObstacleAvoidanceParams& params,
                 const PatternTurns* given, float* pattern) {
  const int divisions = PatternDivisions(params);
  const int rings = std::clamp(static_cast<int>(params.adaptiveRings), 1, DT_MAX_PATTERN_RINGS);
  if (divisions % 2 == 0) return 0;
  const PatternTurns turns =
      given && given->divisions == divisions ? *given : PatternTurnsFor(params);
  const float c = turns.full[0], s = turns.full[1];
  float dir[2][2] = {{dvel[0], dvel[2]}, {0, 0}};
  const float length = std::sqrt(dir[0][0] * dir[0][0] + dir[0][1] * dir[0][1]);
  if (length != 0) {
    const float inverse = 1.0f / length;
    dir[0][0] *= inverse;
    dir[0][1] *= inverse;
  }
  const float hc = turns.half[0], hs = turns.half[1];
  dir[1][0] = dir[0][0] * hc - dir[0][1] * hs;
  dir[1][1] = dir[0][0] * hs + dir[0][1] * hc;
  int points = 0;
  pattern[0] = 0;
  pattern[1] = 0;
  ++points;
  for (int ring = 0; ring < rings; ++ring) {
    const float r = static_cast<float>(rings - ring) / static_cast<float>(rings);
    float* first = pattern + points * 2;
    first[0] = dir[ring % 2][0] * r;
    first[1] = dir[ring % 2][1] * r;
    const float* right = first;
    const float* left = first;
    ++points;
    for (int i = 1; i < divisions - 1; i += 2) {
      float* next = pattern + points * 2;
      next[0] = right[0] * c + right[1] * s;
      next[1] = -right[0] * s + right[1] * c;
      next[2] = left[0] * c - left[1] * s;
      next[3] = left[0] * s + left[1] * c;
      right = next;
      left = next + 2;
      points += 2;
    }
  }
  return points;
}

constexpr int kMostPatternPoints = DT_MAX_PATTERN_DIVS * DT_MAX_PATTERN_RINGS + 1;

// The sampler's adaptive search: each refinement tries the pattern round the best so far at half
// the radius, skipping candidates faster than vmax. cost(candidate, least) is a candidate's cost,
// or least (or more) when it cannot beat the best so far.
template <class Cost>
void RefineOverPattern(float vmax, const float* dvel, const dtObstacleAvoidanceParams& params,
                       const float* pattern, int points, const Cost& cost, float* nvel) {
  float radius = vmax * (1.0f - params.velBias);
  float best[3] = {dvel[0] * params.velBias, 0, dvel[2] * params.velBias};
  for (int k = 0; k < static_cast<int>(params.adaptiveDepth); ++k) {
    float least = FLT_MAX;
    float pick[3] = {0, 0, 0};
    for (int i = 0; i < points; ++i) {
      const float candidate[3] = {best[0] + pattern[i * 2] * radius, 0,
                                  best[2] + pattern[i * 2 + 1] * radius};
      if (dtSqr(candidate[0]) + dtSqr(candidate[2]) > dtSqr(vmax + 0.001f)) continue;
      const float c = cost(candidate, least);
      if (c < least) {
        least = c;
        dtVcopy(pick, candidate);
      }
    }
    dtVcopy(best, pick);
    radius *= 0.5f;
  }
  dtVcopy(nvel, best);
}

// What a candidate costs before anything it might hit: how far it strays from the desired and
// the current velocity. A hit sooner than `threshold` means it cannot beat the best so far
// (`least`); when the threshold reaches the horizon, nothing it hits matters. This is the
// sampler's own test, which decides ties of rounding, so both our samplers use it as it is.
struct Stray {
  float desired;
  float current;
  float threshold;
};

Stray StrayOf(const float* candidate, const float* vel, const float* dvel, float inverseVmax,
              const dtObstacleAvoidanceParams& params, float least) {
  Stray s;
  s.desired = params.weightDesVel * (dtVdist2D(candidate, dvel) * inverseVmax);
  s.current = params.weightCurVel * (dtVdist2D(candidate, vel) * inverseVmax);
  const float left = least - s.desired - s.current;
  s.threshold = (params.weightToi / left - 0.1f) * params.horizTime;
  return s;
}

bool Hopeless(const Stray& s, const dtObstacleAvoidanceParams& params) {
  return s.threshold - params.horizTime > -FLT_EPSILON;
}

}  // namespace

bool PickUnobstructed(float vmax, const float* vel, const float* dvel,
                      const dtObstacleAvoidanceParams& params, float* nvel,
                      const PatternTurns* turns) {
  float pattern[kMostPatternPoints * 2];
  const int points = BuildPattern(dvel, params, turns, pattern);
  if (points == 0) return false;
  // With nothing to avoid a candidate's cost is how far it strays, plus the same cost of no
  // collision for all.
  const float inverseVmax = vmax > 0 ? 1.0f / vmax : FLT_MAX;
  const float inverseHorizon = 1.0f / params.horizTime;
  const float clear = params.weightToi * (1.0f / (0.1f + params.horizTime * inverseHorizon));
  const float noSide = params.weightSide * 0.0f;
  const auto cost = [&](const float* candidate, float least) {
    const Stray stray = StrayOf(candidate, vel, dvel, inverseVmax, params, least);
    if (Hopeless(stray, params)) return least;
    return stray.desired + stray.current + noSide + clear;
  };
  RefineOverPattern(vmax, dvel, params, pattern, points, cost, nvel);
  return true;
}

namespace {

// A circle to avoid with what the sampler works out from it before trying any candidate.
struct Circle {
  const float* vel;
  float dp[3], np[3];  // toward it, and across: the side it is better passed on
  float to[3];         // from the agent to it
  float apart;         // squared distance of centres less the squared sum of radii
};

// Where along the ray from ap by u (0..1) it crosses the segment bp-bq; false when it does not or
// runs along it.
bool RayCrossesSegment(const float* ap, const float* u, const float* bp, const float* bq,
                       float& t) {
  float v[3], w[3];
  dtVsub(v, bq, bp);
  dtVsub(w, ap, bp);
  float d = dtVperp2D(u, v);
  if (std::fabs(d) < 1e-6f) return false;
  d = 1.0f / d;
  t = dtVperp2D(v, w) * d;
  if (t < 0 || t > 1) return false;
  const float s = dtVperp2D(u, w) * d;
  return !(s < 0 || s > 1);
}

}  // namespace

bool SampleAvoiding(const float* pos, float rad, float vmax, const float* vel, const float* dvel,
                    const dtObstacleCircle* circles, int circleCount,
                    const dtObstacleSegment* segments, int segmentCount,
                    const dtObstacleAvoidanceParams& params, float* nvel,
                    const PatternTurns* turns) {
  float pattern[kMostPatternPoints * 2];
  const int points = BuildPattern(dvel, params, turns, pattern);
  if (points == 0) return false;
  circleCount = std::clamp(circleCount, 0, kAvoidedCircles);
  segmentCount = std::clamp(segmentCount, 0, kAvoidedSegments);

  // Each circle's side to pass on, and the terms of the sweep of two circles that do not depend
  // on the candidate velocity.
  Circle near[kAvoidedCircles];
  for (int i = 0; i < circleCount; ++i) {
    const dtObstacleCircle& from = circles[i];
    Circle& c = near[i];
    c.vel = from.vel;
    dtVsub(c.dp, from.p, pos);
    dtVnormalize(c.dp);
    float dv[3];
    dtVsub(dv, from.dvel, dvel);
    const float origin[3] = {0, 0, 0};
    if (dtTriArea2D(origin, c.dp, dv) < 0.01f) {
      c.np[0] = -c.dp[2];
      c.np[2] = c.dp[0];
    } else {
      c.np[0] = c.dp[2];
      c.np[2] = -c.dp[0];
    }
    c.np[1] = 0;
    dtVsub(c.to, from.p, pos);
    const float reach = rad + from.rad;
    c.apart = dtVdot2D(c.to, c.to) - reach * reach;
  }
  // An edge the agent all but touches stops any candidate heading into it at once.
  bool touching[kAvoidedSegments];
  for (int i = 0; i < segmentCount; ++i) {
    float t;
    touching[i] = dtDistancePtSegSqr2D(pos, segments[i].p, segments[i].q, t) < dtSqr(0.01f);
  }

  const float inverseVmax = vmax > 0 ? 1.0f / vmax : FLT_MAX;
  const float inverseHorizon = 1.0f / params.horizTime;
  // A candidate's cost: how far it strays, which side it passes its neighbours on and how soon
  // it would hit something. One that cannot beat the best so far is let go as soon as that is
  // known.
  const auto cost = [&](const float* candidate, float least) {
    const Stray stray = StrayOf(candidate, vel, dvel, inverseVmax, params, least);
    if (Hopeless(stray, params)) return least;
    const float threshold = stray.threshold;
    float hit = params.horizTime;
    // Reciprocal: each of the two is expected to do half the turning.
    float relative[kAvoidedCircles][3];
    for (int i = 0; i < circleCount; ++i) {
      const Circle& c = near[i];
      float* v = relative[i];
      dtVscale(v, candidate, 2);
      dtVsub(v, v, vel);
      dtVsub(v, v, c.vel);
      const float a = dtVdot2D(v, v);
      if (a < 0.0001f) continue;
      const float b = dtVdot2D(v, c.to);
      const float d = b * b - a * c.apart;
      if (d < 0.0f) continue;
      const float inverse = 1.0f / a;
      const float root = std::sqrt(d);
      float enter = (b - root) * inverse;
      const float leave = (b + root) * inverse;
      // Already overlapping: the time since the two met, halved, counts as the time to a hit.
      if (enter < 0.0f && leave > 0.0f) enter = -enter * 0.5f;
      if (enter >= 0.0f && enter < hit) {
        hit = enter;
        if (hit < threshold) return least;
      }
    }
    for (int i = 0; i < segmentCount; ++i) {
      const dtObstacleSegment& segment = segments[i];
      float at = 0;
      if (touching[i]) {
        const float across[3] = {-(segment.q[2] - segment.p[2]), 0, segment.q[0] - segment.p[0]};
        if (dtVdot2D(across, candidate) < 0.0f) continue;
      } else if (!RayCrossesSegment(pos, candidate, segment.p, segment.q, at)) {
        continue;
      }
      at *= 2.0f;  // walls are avoided less than agents
      if (at < hit) {
        hit = at;
        if (hit < threshold) return least;
      }
    }
    // Which side it passes its neighbours on, only for a candidate still in the running.
    float side = 0;
    for (int i = 0; i < circleCount; ++i) {
      const Circle& c = near[i];
      side +=
          dtClamp(dtMin(dtVdot2D(c.dp, relative[i]) * 0.5f + 0.5f, dtVdot2D(c.np, relative[i]) * 2),
                  0.0f, 1.0f);
    }
    if (circleCount > 0) side /= static_cast<float>(circleCount);
    return stray.desired + stray.current + params.weightSide * side +
           params.weightToi * (1.0f / (0.1f + hit * inverseHorizon));
  };

  RefineOverPattern(vmax, dvel, params, pattern, points, cost, nvel);
  return true;
}

CrowdStep::~CrowdStep() { dtFreeObstacleAvoidanceQuery(obstacles_); }

bool CrowdStep::Init(dtCrowd& crowd, dtNavMesh* mesh, dtNavMeshQuery* query, int maxAgents,
                     float maxAgentRadius) {
  crowd_ = &crowd;
  query_ = query;
  obstacles_ = dtAllocObstacleAvoidanceQuery();
  if (!obstacles_ || !obstacles_->init(kAvoidedCircles, kAvoidedSegments)) return false;
  if (!paths_.init(kMaxPath, kPathQueueNodes, mesh)) return false;
  const auto agents = static_cast<std::size_t>(maxAgents);
  pathResult_.resize(kMaxPath);
  agents_.assign(agents, nullptr);
  order_.reserve(agents);
  placed_.assign(agents, 1);
  moving_.reserve(agents);
  inverseOrderCell_ = 1.0f / (maxAgentRadius * 3);
  bucketStart_.assign(dtNextPow2(static_cast<unsigned>(maxAgents) * 2) + 1, 0u);
  for (auto* v : {&sortedAgent_, &footX_, &footZ_}) v->resize(agents);
  sortedCell_.resize(agents);
  cellOf_.resize(agents);
  for (auto* v : {&sortedX_, &sortedY_, &sortedZ_, &sortedHeight_}) v->resize(agents);
  bucketOf_.resize(agents);
  return true;
}

void CrowdStep::Placed(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < placed_.size())
    placed_[static_cast<std::size_t>(index)] = 1;
}

void CrowdStep::CheckPaths(float deltaTime) {
  for (int i : order_) {
    dtCrowdAgent& agent = *agents_[static_cast<std::size_t>(i)];
    if (!Walking(agent)) continue;
    agent.targetReplanTime += deltaTime;
    // A corridor that ends short of the target (a partial path, or the end of a long plan not
    // yet reached) is planned again from time to time, keeping what it already has.
    if (agent.targetState == DT_CROWDAGENT_TARGET_VALID && agent.targetReplanTime > kReplanDelay &&
        agent.corridor.getPathCount() < kLookAhead &&
        agent.corridor.getLastPoly() != agent.targetRef) {
      agent.targetPathqRef = DT_PATHQ_INVALID;
      agent.targetReplan = true;
      agent.targetState = DT_CROWDAGENT_TARGET_REQUESTING;
    }
  }
}

void CrowdStep::RequestPaths() {
  dtCrowdAgent* queue[kQueuedAtOnce];
  int queued = 0;
  for (int i : order_) {
    dtCrowdAgent& agent = *agents_[static_cast<std::size_t>(i)];
    if (agent.state == DT_CROWDAGENT_STATE_INVALID || !FollowsPath(agent)) continue;
    if (agent.targetState == DT_CROWDAGENT_TARGET_REQUESTING) {
      const dtQueryFilter* filter = crowd_->getFilter(agent.params.queryFilterType);
      const dtPolyRef* path = agent.corridor.getPath();
      const int pathCount = agent.corridor.getPathCount();
      dtPolyRef quick[kQuickPath];
      int quickCount = 0;
      float end[3];
      // A short search at once: near destinations are reached by it, and a far one gets a
      // start to walk while the queue finds the rest.
      query_->initSlicedFindPath(path[0], agent.targetRef, agent.npos, agent.targetPos, filter);
      query_->updateSlicedFindPath(kQuickSearchSteps, nullptr);
      const dtStatus status = agent.targetReplan
                                  ? query_->finalizeSlicedFindPathPartial(path, pathCount, quick,
                                                                          &quickCount, kQuickPath)
                                  : query_->finalizeSlicedFindPath(quick, &quickCount, kQuickPath);
      if (dtStatusFailed(status)) quickCount = 0;
      if (quickCount > 0) {
        if (quick[quickCount - 1] != agent.targetRef) {
          // Short of the target: aim at the nearest point of the last polygon for now.
          if (dtStatusFailed(
                  query_->closestPointOnPoly(quick[quickCount - 1], agent.targetPos, end, nullptr)))
            quickCount = 0;
        } else {
          dtVcopy(end, agent.targetPos);
        }
      }
      if (quickCount == 0) {
        dtVcopy(end, agent.npos);
        quick[0] = path[0];
        quickCount = 1;
      }
      agent.corridor.setCorridor(end, quick, quickCount);
      agent.boundary.reset();
      agent.partial = false;
      if (quick[quickCount - 1] == agent.targetRef) {
        agent.targetState = DT_CROWDAGENT_TARGET_VALID;
        agent.targetReplanTime = 0.0f;
      } else {
        agent.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
      }
    }
    if (agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE)
      queued = InsertCapped(queue, queued, kQueuedAtOnce, &agent, WaitedLonger);
  }
  for (int i = 0; i < queued; ++i) {
    dtCrowdAgent& agent = *queue[i];
    agent.targetPathqRef =
        paths_.request(agent.corridor.getLastPoly(), agent.targetRef, agent.corridor.getTarget(),
                       agent.targetPos, crowd_->getFilter(agent.params.queryFilterType));
    if (agent.targetPathqRef != DT_PATHQ_INVALID)
      agent.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
  }
  paths_.update(kQueueStepsPerUpdate);
}

void CrowdStep::ReceivePaths() {
  dtPolyRef* res = pathResult_.data();
  for (int i : order_) {
    dtCrowdAgent& agent = *agents_[static_cast<std::size_t>(i)];
    if (agent.targetState != DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) continue;
    dtStatus status = paths_.getRequestStatus(agent.targetPathqRef);
    if (dtStatusFailed(status)) {
      // Lost or failed: ask again.
      agent.targetPathqRef = DT_PATHQ_INVALID;
      agent.targetState =
          agent.targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
      agent.targetReplanTime = 0.0f;
      continue;
    }
    if (!dtStatusSucceed(status)) continue;
    const dtPolyRef* path = agent.corridor.getPath();
    const int pathCount = agent.corridor.getPathCount();
    float end[3];
    dtVcopy(end, agent.targetPos);
    int count = 0;
    status = paths_.getPathResult(agent.targetPathqRef, res, &count, kMaxPath);
    bool valid = !dtStatusFailed(status) && count > 0;
    agent.partial = dtStatusDetail(status, DT_PARTIAL_RESULT);
    // The search set off from the end of the corridor the agent had then; the agent has walked
    // on since, along that corridor, so the corridor's polygons up to its end go first.
    if (valid && path[pathCount - 1] != res[0]) valid = false;
    if (valid) {
      if (pathCount > 1) {
        const int kept = pathCount - 1;
        count = std::min(count, kMaxPath - kept);
        std::memmove(res + kept, res, sizeof(dtPolyRef) * static_cast<std::size_t>(count));
        std::memcpy(res, path, sizeof(dtPolyRef) * static_cast<std::size_t>(kept));
        count += kept;
        // Where the joined path steps into a polygon and straight back, drop the detour.
        for (int j = 0; j < count; ++j) {
          if (j - 1 >= 0 && j + 1 < count && res[j - 1] == res[j + 1]) {
            std::memmove(res + (j - 1), res + (j + 1),
                         sizeof(dtPolyRef) * static_cast<std::size_t>(count - (j + 1)));
            count -= 2;
            j -= 2;
          }
        }
      }
      if (res[count - 1] != agent.targetRef) {
        float nearest[3];
        if (dtStatusSucceed(query_->closestPointOnPoly(res[count - 1], end, nearest, nullptr)))
          dtVcopy(end, nearest);
        else
          valid = false;
      }
    }
    if (valid) {
      agent.corridor.setCorridor(end, res, count);
      agent.boundary.reset();
      agent.targetState = DT_CROWDAGENT_TARGET_VALID;
    } else {
      agent.targetState = DT_CROWDAGENT_TARGET_FAILED;
    }
    agent.targetReplanTime = 0.0f;
  }
}

void CrowdStep::OptimizeTopology(float deltaTime) {
  // One agent an update, the one that waited longest (the first of equals).
  dtCrowdAgent* pick = nullptr;
  for (int i : order_) {
    dtCrowdAgent& agent = *agents_[static_cast<std::size_t>(i)];
    if (!Walking(agent) || !FollowsPath(agent) ||
        (agent.params.updateFlags & DT_CROWD_OPTIMIZE_TOPO) == 0)
      continue;
    agent.topologyOptTime += deltaTime;
    if (agent.topologyOptTime >= kTopologyDelay &&
        (!pick || agent.topologyOptTime > pick->topologyOptTime))
      pick = &agent;
  }
  if (!pick) return;
  pick->corridor.optimizePathTopology(query_, crowd_->getFilter(pick->params.queryFilterType));
  pick->topologyOptTime = 0.0f;
}

void CrowdStep::BuildGrid() {
  float range = 0.0f;
  for (int i : order_)
    range = std::max(range, agents_[static_cast<std::size_t>(i)]->params.collisionQueryRange);
  inverseCell_ = 1.0f / std::max(range, 0.1f);
  const unsigned mask = static_cast<unsigned>(bucketStart_.size() - 2);
  std::fill(bucketStart_.begin(), bucketStart_.end(), 0u);
  for (int i : order_) {
    const std::size_t a = static_cast<std::size_t>(i);
    const dtCrowdAgent& agent = *agents_[a];
    const float* p = agent.npos;
    const float r = agent.params.radius;
    footX_[a] = CellOf(p[0] - r, inverseOrderCell_);
    footZ_[a] = CellOf(p[2] - r, inverseOrderCell_);
    const int x = CellOf(p[0], inverseCell_), z = CellOf(p[2], inverseCell_);
    cellOf_[a] = CellKey(x, z);
    bucketOf_[a] = Hash(x, z, mask);
    ++bucketStart_[bucketOf_[a] + 1];
  }
  for (std::size_t b = 1; b < bucketStart_.size(); ++b) bucketStart_[b] += bucketStart_[b - 1];
  // bucketStart_[b] counts up from the start of bucket b while it is filled, then is set back.
  for (int i : order_) {
    const std::size_t a = static_cast<std::size_t>(i);
    const float* p = agents_[a]->npos;
    const std::size_t slot = bucketStart_[bucketOf_[a]]++;
    sortedAgent_[slot] = i;
    sortedCell_[slot] = cellOf_[a];
    sortedX_[slot] = p[0];
    sortedY_[slot] = p[1];
    sortedZ_[slot] = p[2];
    sortedHeight_[slot] = agents_[a]->params.height;
  }
  for (std::size_t b = bucketStart_.size() - 1; b > 0; --b) bucketStart_[b] = bucketStart_[b - 1];
  bucketStart_[0] = 0;
}

void CrowdStep::FindNeighbours(dtCrowdAgent& agent, int self) {
  // Every agent within range and level with it (their heights overlap); the nearest few are
  // kept, nearest first.
  const float range = agent.params.collisionQueryRange;
  const float* p = agent.npos;
  const int x0 = CellOf(p[0] - range, inverseCell_), x1 = CellOf(p[0] + range, inverseCell_);
  const int z0 = CellOf(p[2] - range, inverseCell_), z1 = CellOf(p[2] + range, inverseCell_);
  const unsigned mask = static_cast<unsigned>(bucketStart_.size() - 2);
  const float rangeSqr = dtSqr(range);
  const float height = agent.params.height;
  constexpr int kMostInRange = 64;
  dtCrowdNeighbour near[kMostInRange];
  int inRange = 0;
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const unsigned bucket = Hash(x, z, mask);
      const std::uint64_t cell = CellKey(x, z);
      const unsigned end = bucketStart_[bucket + 1];
      for (unsigned k = bucketStart_[bucket]; k < end;) {
        // A batch at a time, without branches: most in the cells round an agent are out of its
        // range, and which ones is anybody's guess.
        unsigned batch[16];
        unsigned taken = 0;
        const unsigned stop = std::min(end, k + 16);
        for (; k < stop; ++k) {
          const float dx = p[0] - sortedX_[k], dz = p[2] - sortedZ_[k];
          const bool keep = (dx * dx + dz * dz <= rangeSqr) & (sortedCell_[k] == cell);
          batch[taken] = k;
          taken += keep ? 1u : 0u;
        }
        for (unsigned t = 0; t < taken; ++t) {
          const unsigned m = batch[t];
          const int j = sortedAgent_[m];
          if (j == self || std::fabs(p[1] - sortedY_[m]) >= (height + sortedHeight_[m]) / 2.0f)
            continue;
          const float dx = p[0] - sortedX_[m], dz = p[2] - sortedZ_[m];
          const float distSqr = dx * dx + dz * dz;
          // More in range than can be kept (a throng far tighter than agents stand): the
          // farthest are let go.
          if (inRange == kMostInRange) {
            const auto farthest = std::max_element(
                near, near + inRange, [](const auto& a, const auto& b) { return a.dist < b.dist; });
            if (farthest->dist <= distSqr) continue;
            *farthest = {j, distSqr};
          } else {
            near[inRange++] = {j, distSqr};
          }
        }
      }
    }
  }
  // Nearest first. Among equally near ones the library's crowd keeps, and orders, them as it
  // meets them; only then is that order needed.
  const auto nearer = [](const dtCrowdNeighbour& a, const dtCrowdNeighbour& b) {
    return a.dist < b.dist;
  };
  std::sort(near, near + inRange, nearer);
  // Only ties among the nearest that are kept, or with the first one left out, change the pick.
  bool ties = false;
  const int weighed = std::min(inRange, DT_CROWDAGENT_MAX_NEIGHBOURS + 1);
  for (int n = 1; n < weighed; ++n) ties |= near[n].dist == near[n - 1].dist;
  if (ties) {
    const int qx = CellOf(p[0] - range, inverseOrderCell_);
    const int qz = CellOf(p[2] - range, inverseOrderCell_);
    const auto met = [&](const dtCrowdNeighbour& n) {
      const std::size_t a = static_cast<std::size_t>(n.idx);
      return std::make_tuple(std::max(footZ_[a], qz), std::max(footX_[a], qx), -n.idx);
    };
    std::sort(near, near + inRange, [&](const dtCrowdNeighbour& a, const dtCrowdNeighbour& b) {
      return met(a) < met(b);
    });
    int count = 0;
    for (int n = 0; n < inRange; ++n)
      count = InsertCapped(agent.neis, count, DT_CROWDAGENT_MAX_NEIGHBOURS, near[n], nearer);
    agent.nneis = count;
    return;
  }
  agent.nneis = std::min(inRange, DT_CROWDAGENT_MAX_NEIGHBOURS);
  std::copy(near, near + agent.nneis, agent.neis);
}

void CrowdStep::FindCorners(dtCrowdAgent& agent) {
  const dtQueryFilter* filter = crowd_->getFilter(agent.params.queryFilterType);
  agent.ncorners =
      agent.corridor.findCorners(agent.cornerVerts, agent.cornerFlags, agent.cornerPolys,
                                 DT_CROWDAGENT_MAX_CORNERS, query_, filter);
  // Straighten toward the corner after next where it can be seen.
  if ((agent.params.updateFlags & DT_CROWD_OPTIMIZE_VIS) && agent.ncorners > 0) {
    const float* target = &agent.cornerVerts[std::min(1, agent.ncorners - 1) * 3];
    agent.corridor.optimizePathVisibility(target, agent.params.pathOptimizationRange, query_,
                                          filter);
  }
}

void CrowdStep::Steer(dtCrowdAgent& agent) {
  float dvel[3] = {0, 0, 0};
  if (agent.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
    dtVcopy(dvel, agent.targetPos);
    agent.desiredSpeed = dtVlen(agent.targetPos);
  } else {
    if (agent.ncorners > 0) {
      const float* corner = agent.cornerVerts;
      if (agent.params.updateFlags & DT_CROWD_ANTICIPATE_TURNS) {
        // Toward the next corner, bent away from the one after it so as to round the turn.
        const float* after = &agent.cornerVerts[std::min(1, agent.ncorners - 1) * 3];
        float to0[3], to1[3];
        dtVsub(to0, corner, agent.npos);
        dtVsub(to1, after, agent.npos);
        to0[1] = 0;
        to1[1] = 0;
        const float len0 = dtVlen(to0);
        const float len1 = dtVlen(to1);
        if (len1 > 0.001f) dtVscale(to1, to1, 1.0f / len1);
        dvel[0] = to0[0] - to1[0] * len0 * 0.5f;
        dvel[2] = to0[2] - to1[2] * len0 * 0.5f;
      } else {
        dtVsub(dvel, corner, agent.npos);
        dvel[1] = 0;
      }
      dtVnormalize(dvel);
    }
    // Slower over the last two radii to the end of the path.
    const float slowDown = agent.params.radius * 2;
    float toGoal = slowDown;
    if (agent.ncorners > 0 && (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END)) {
      toGoal =
          std::min(dtVdist2D(agent.npos, &agent.cornerVerts[(agent.ncorners - 1) * 3]), slowDown);
    }
    agent.desiredSpeed = agent.params.maxSpeed;
    dtVscale(dvel, dvel, agent.desiredSpeed * (toGoal / slowDown));
  }

  if (agent.params.updateFlags & DT_CROWD_SEPARATION) {
    const float separation = agent.params.collisionQueryRange;
    const float inverse = 1.0f / separation;
    float weight = 0;
    float push[3] = {0, 0, 0};
    for (int j = 0; j < agent.nneis; ++j) {
      const dtCrowdAgent& other = *agents_[static_cast<std::size_t>(agent.neis[j].idx)];
      float diff[3];
      dtVsub(diff, agent.npos, other.npos);
      diff[1] = 0;
      const float distSqr = dtVlenSqr(diff);
      if (distSqr < 0.00001f || distSqr > dtSqr(separation)) continue;
      const float dist = std::sqrt(distSqr);
      const float w = agent.params.separationWeight * (1.0f - dtSqr(dist * inverse));
      dtVmad(push, push, diff, w / dist);
      weight += 1.0f;
    }
    if (weight > 0.0001f) {
      dtVmad(dvel, dvel, push, 1.0f / weight);
      // Pushed no faster than the agent wants to go (scaled by the squares' ratio, as the crowd
      // always has: a pushed agent slows down a little more than the cap).
      const float speedSqr = dtVlenSqr(dvel);
      const float desiredSqr = dtSqr(agent.desiredSpeed);
      if (speedSqr > desiredSqr) dtVscale(dvel, dvel, desiredSqr / speedSqr);
    }
  }
  dtVcopy(agent.dvel, dvel);
}

void CrowdStep::Avoid(dtCrowdAgent& agent) {
  if ((agent.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) == 0) {
    dtVcopy(agent.nvel, agent.dvel);
    return;
  }
  dtObstacleCircle circles[kAvoidedCircles];
  int circleCount = 0;
  for (int j = 0; j < agent.nneis && circleCount < kAvoidedCircles; ++j) {
    const dtCrowdAgent& other = *agents_[static_cast<std::size_t>(agent.neis[j].idx)];
    dtObstacleCircle& c = circles[circleCount++];
    dtVcopy(c.p, other.npos);
    c.rad = other.params.radius;
    dtVcopy(c.vel, other.vel);
    dtVcopy(c.dvel, other.dvel);
  }
  // Only edges the agent is on the inner side of.
  dtObstacleSegment segments[kAvoidedSegments];
  int segmentCount = 0;
  for (int j = 0; j < agent.boundary.getSegmentCount() && segmentCount < kAvoidedSegments; ++j) {
    const float* s = agent.boundary.getSegment(j);
    if (dtTriArea2D(agent.npos, s, s + 3) < 0.0f) continue;
    dtObstacleSegment& segment = segments[segmentCount++];
    dtVcopy(segment.p, s);
    dtVcopy(segment.q, s + 3);
  }
  const dtObstacleAvoidanceParams* params =
      crowd_->getObstacleAvoidanceParams(agent.params.obstacleAvoidanceType);
  if (turns_.divisions != PatternDivisions(*params)) turns_ = PatternTurnsFor(*params);
  // Nothing near: the sampler's pick is known without it.
  if (circleCount == 0 && segmentCount == 0 &&
      PickUnobstructed(agent.desiredSpeed, agent.vel, agent.dvel, *params, agent.nvel, &turns_))
    return;
  if (SampleAvoiding(agent.npos, agent.params.radius, agent.desiredSpeed, agent.vel, agent.dvel,
                     circles, circleCount, segments, segmentCount, *params, agent.nvel, &turns_))
    return;
  // A pattern only the library's sampler builds.
  obstacles_->reset();
  for (int j = 0; j < circleCount; ++j)
    obstacles_->addCircle(circles[j].p, circles[j].rad, circles[j].vel, circles[j].dvel);
  for (int j = 0; j < segmentCount; ++j) obstacles_->addSegment(segments[j].p, segments[j].q);
  obstacles_->sampleVelocityAdaptive(agent.npos, agent.params.radius, agent.desiredSpeed, agent.vel,
                                     agent.dvel, agent.nvel, params, nullptr);
}

void CrowdStep::ResolveCollisions() {
  for (int pass = 0; pass < kCollisionPasses; ++pass) {
    for (int i : moving_) {
      dtCrowdAgent& agent = *agents_[static_cast<std::size_t>(i)];
      dtVset(agent.disp, 0, 0, 0);
      float weight = 0;
      for (int j = 0; j < agent.nneis; ++j) {
        const int n = agent.neis[j].idx;
        const dtCrowdAgent& other = *agents_[static_cast<std::size_t>(n)];
        float diff[3];
        dtVsub(diff, agent.npos, other.npos);
        diff[1] = 0;
        const float reach = agent.params.radius + other.params.radius;
        float dist = dtVlenSqr(diff);
        if (dist > dtSqr(reach)) continue;
        dist = std::sqrt(dist);
        float share;
        if (dist < 0.0001f) {
          // On top of each other: the two go opposite ways, across their desired velocities.
          if (i > n)
            dtVset(diff, -agent.dvel[2], 0, agent.dvel[0]);
          else
            dtVset(diff, agent.dvel[2], 0, -agent.dvel[0]);
          share = 0.01f;
        } else {
          share = (1.0f / dist) * ((reach - dist) * 0.5f) * kCollisionShare;
        }
        dtVmad(agent.disp, agent.disp, diff, share);
        weight += 1.0f;
      }
      if (weight > 0.0001f) dtVscale(agent.disp, agent.disp, 1.0f / weight);
    }
    for (int i : moving_) {
      dtCrowdAgent& agent = *agents_[static_cast<std::size_t>(i)];
      dtVadd(agent.npos, agent.npos, agent.disp);
    }
  }
}

void CrowdStep::Run(float deltaTime) {
  order_.clear();
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    dtCrowdAgent* agent = crowd_->getEditableAgent(static_cast<int>(i));
    agents_[i] = agent && agent->active ? agent : nullptr;
    if (agents_[i]) order_.push_back(static_cast<int>(i));
  }
  if (order_.empty()) return;

  CheckPaths(deltaTime);
  RequestPaths();
  ReceivePaths();
  OptimizeTopology(deltaTime);
  BuildGrid();

  moving_.clear();
  for (int i : order_) {
    dtCrowdAgent& agent = *agents_[static_cast<std::size_t>(i)];
    if (!Walking(agent)) continue;
    const dtQueryFilter* filter = crowd_->getFilter(agent.params.queryFilterType);
    // The edges round the agent are gathered again once it has walked a quarter of its range.
    const float threshold = agent.params.collisionQueryRange * 0.25f;
    if (dtVdist2DSqr(agent.npos, agent.boundary.getCenter()) > dtSqr(threshold)) {
      agent.boundary.update(agent.corridor.getFirstPoly(), agent.npos,
                            agent.params.collisionQueryRange, query_, filter);
    }
    FindNeighbours(agent, i);
    if (agent.targetState == DT_CROWDAGENT_TARGET_NONE) {
      // Standing with nowhere to go and nobody near: nothing moves it, and it moves nothing.
      if (agent.nneis == 0 && !placed_[static_cast<std::size_t>(i)] && Still(agent.vel) &&
          Still(agent.dvel)) {
        dtVset(agent.nvel, 0, 0, 0);
        continue;
      }
    } else {
      if (agent.targetState != DT_CROWDAGENT_TARGET_VELOCITY) FindCorners(agent);
      Steer(agent);
    }
    moving_.push_back(i);
  }

  // Avoidance reads the neighbours' velocities before any of them moves.
  for (int i : moving_) Avoid(*agents_[static_cast<std::size_t>(i)]);
  for (int i : moving_) {
    dtCrowdAgent& agent = *agents_[static_cast<std::size_t>(i)];
    // As fast as the agent may change its velocity, toward the one chosen.
    const float most = agent.params.maxAcceleration * deltaTime;
    float change[3];
    dtVsub(change, agent.nvel, agent.vel);
    const float size = dtVlen(change);
    if (size > most) dtVscale(change, change, most / size);
    dtVadd(agent.vel, agent.vel, change);
    if (dtVlen(agent.vel) > 0.0001f)
      dtVmad(agent.npos, agent.npos, agent.vel, deltaTime);
    else
      dtVset(agent.vel, 0, 0, 0);
  }

  ResolveCollisions();

  for (int i : moving_) {
    dtCrowdAgent& agent = *agents_[static_cast<std::size_t>(i)];
    const dtQueryFilter* filter = crowd_->getFilter(agent.params.queryFilterType);
    agent.corridor.movePosition(agent.npos, query_, filter);
    dtVcopy(agent.npos, agent.corridor.getPos());
    if (!FollowsPath(agent)) {
      // Without a path the corridor is just the polygon the agent stands on.
      agent.corridor.reset(agent.corridor.getFirstPoly(), agent.npos);
      agent.partial = false;
    }
    placed_[static_cast<std::size_t>(i)] = 0;
  }
}

}  // namespace eng::nav_internal
