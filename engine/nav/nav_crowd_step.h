#pragma once
// One update of a crowd: plans the paths asked for, finds each agent's neighbours and nearby mesh
// edges, steers along the path, avoids, moves and pushes apart the agents a dtCrowd holds. It
// does what the library's own crowd update does, in the same order, so that a crowd walks the
// same; it looks neighbours up in a grid of its own, samples avoidance itself (the library's
// sampler's picks, with the work that does not change between candidates done once) and leaves
// out work whose result is known beforehand (an isolated walker's avoidance needs no sampling, an
// idle agent no step at all).
// One difference is meant: in a throng the library's update weighs only the first 32 agents it
// meets in its grid cells round an agent, so an agent may miss its nearest neighbours and walk
// into them; this step weighs every agent in range.
//
// The mesh never changes under a crowd (see NavCrowd), so path and boundary checks against a
// changed mesh are left out, and the city has no off-mesh links to cross.
#include <DetourCrowd.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathQueue.h>

#include <cstdint>
#include <vector>

namespace eng::nav_internal {

// The turns between neighbouring points of the sampler's pattern, the same for every pattern of a
// number of divisions (the pattern itself follows the desired velocity).
struct PatternTurns {
  int divisions = 0;       // as the sampler clamps the params' count
  float full[2] = {1, 0};  // cosine and sine of one division
  float half[2] = {1, 0};  // and of half of one
};
int PatternDivisions(const dtObstacleAvoidanceParams& params);
PatternTurns PatternTurnsFor(const dtObstacleAvoidanceParams& params);

// The velocity the library's avoidance sampler picks for an agent with nothing near to avoid: the
// candidate of its pattern that strays least from the desired and the current velocity. The same
// pick, down to the bit, for a fraction of the work; false (nvel untouched) for a pattern of an
// even number of divisions, which only the sampler itself builds. Turns worked out beforehand for
// the params' divisions spare working them out again; others are not used.
bool PickUnobstructed(float vmax, const float* vel, const float* dvel,
                      const dtObstacleAvoidanceParams& params, float* nvel,
                      const PatternTurns* turns = nullptr);

// The most neighbours and mesh edges an agent avoids, as the library's crowd has them.
constexpr int kAvoidedCircles = 6;
constexpr int kAvoidedSegments = 8;

// The velocity the library's adaptive sampler picks for an agent at pos (radius rad) avoiding the
// circles (their p, rad, vel and dvel) and the segments (p to q) given: the same pick, down to the
// bit, with the work that does not depend on the candidate done once. As the sampler keeps them,
// only the first kAvoidedCircles circles and kAvoidedSegments segments count. False (nvel
// untouched) for a pattern of an even number of divisions, which only the sampler itself builds.
bool SampleAvoiding(const float* pos, float rad, float vmax, const float* vel, const float* dvel,
                    const dtObstacleCircle* circles, int circleCount,
                    const dtObstacleSegment* segments, int segmentCount,
                    const dtObstacleAvoidanceParams& params, float* nvel,
                    const PatternTurns* turns = nullptr);

class CrowdStep {
 public:
  CrowdStep() = default;
  ~CrowdStep();
  CrowdStep(const CrowdStep&) = delete;
  CrowdStep& operator=(const CrowdStep&) = delete;

  // The query must be the crowd's lookups' own, with at least the nodes the library's crowd gives
  // its query; false when a buffer cannot be made.
  bool Init(dtCrowd& crowd, dtNavMesh* mesh, dtNavMeshQuery* query, int maxAgents,
            float maxAgentRadius);

  // An agent placed afresh (added or warped): its height on the mesh is not yet the one a step
  // would give it, so it is stepped once even standing idle.
  void Placed(int index);

  void Run(float deltaTime);

 private:
  void CheckPaths(float deltaTime);
  void RequestPaths();
  void ReceivePaths();
  void OptimizeTopology(float deltaTime);
  void BuildGrid();
  void FindNeighbours(dtCrowdAgent& agent, int self);
  void FindCorners(dtCrowdAgent& agent);
  void Steer(dtCrowdAgent& agent);
  void Avoid(dtCrowdAgent& agent);
  void ResolveCollisions();

  dtCrowd* crowd_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  const dtQueryFilter* filter_ = nullptr;
  dtObstacleAvoidanceParams avoidance_{};
  dtObstacleAvoidanceQuery* obstacles_ = nullptr;  // for patterns only it builds
  PatternTurns turns_;
  dtPathQueue paths_;
  std::vector<dtPolyRef> pathResult_;
  std::vector<dtCrowdAgent*> agents_;  // by crowd index; null when not in this update
  std::vector<int> order_;             // the indices in this update, ascending
  std::vector<unsigned char> placed_;  // by crowd index: not yet stepped since placed
  // The walking indices in this update, ascending, but for those standing idle.
  std::vector<int> moving_;

  // The neighbour grid: agents' centres sorted by the hashed square cell they stand in, cells as
  // wide as the widest neighbour range, so that a lookup visits at most three by three.
  float inverseCell_ = 1.0f;
  std::vector<unsigned> bucketStart_;  // per bucket, into the sorted arrays; one extra at the end
  std::vector<int> sortedAgent_;
  std::vector<std::uint64_t> sortedCell_;
  std::vector<float> sortedX_, sortedY_, sortedZ_, sortedHeight_;
  std::vector<unsigned> bucketOf_;     // by crowd index
  std::vector<std::uint64_t> cellOf_;  // by crowd index
  // Equally near neighbours are taken in the order the library's crowd meets them: by the first
  // of its grid cells (three of the widest agent's radii across, row by row) that both the
  // agent's footprint and the looking agent's range touch, later agents first within a cell.
  float inverseOrderCell_ = 1.0f;
  std::vector<int> footX_, footZ_;  // by crowd index: the first such cell the footprint touches
};

}  // namespace eng::nav_internal
