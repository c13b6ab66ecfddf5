#pragma once
// Many agents steering over one navigation mesh at once: path following, avoidance of each other
// and of the mesh's edges. Agents are small integer ids, stable until removed.
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/nav/nav_agent_params.h"

class dtCrowd;
struct dtCrowdAgentParams;
class dtNavMeshQuery;

namespace eng {

class NavMesh;
namespace nav_internal {
class CrowdStep;
}

// How much work each agent's steering does every update. The defaults are the game's, tuned for
// a street fight of dozens of agents.
struct NavSteering {
  // Neighbours and mesh edges are looked for this many radii around an agent; the six nearest
  // neighbours are avoided, and in a crowd those are far closer than this anyway.
  float neighbourRadii = 6.0f;
  // How far ahead, in radii, the path is straightened by sight each update.
  float pathOptimizationRadii = 30.0f;
  // Straightening is a ray cast along the path. Once the end of the path is the next corner the
  // agent walks straight at it anyway, so by default it is skipped then.
  bool straightenWhenEndInSight = false;
  // Candidate velocities tried by the avoidance: rings of divisions around the desired one,
  // refined depth times.
  int avoidanceDivisions = 5;
  int avoidanceRings = 2;
  int avoidanceDepth = 1;
  // With a focus set (the hero, or the eye), agents walking farther than this from it are
  // stepped every other update and coast on toward the velocity they last chose in between. A
  // street fight round the hero is well inside; only walkers seen from afar, where a frame's lag
  // does not show, are spared half their steering.
  float fullRateDistance = 20.0f;
  // Steps the crowd with the navigation library's own update in place of ours; kept so the two
  // can be compared side by side.
  bool libraryStep = false;
};

class NavCrowd {
 public:
  static constexpr int kNoAgent = -1;
  static constexpr float kUnknownDistance = std::numeric_limits<float>::infinity();

  // The mesh must outlive the crowd and stay as it is while the crowd uses it.
  explicit NavCrowd(const NavMesh& mesh, int maxAgents = 256, float maxAgentRadius = 1.0f,
                    const NavSteering& steering = {});
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  bool valid() const { return crowd_ != nullptr; }
  // Places an agent at the point of the mesh nearest position. kNoAgent when there is no mesh
  // near position or the crowd is full.
  int Add(const Vec3& position, const NavAgentParams& params);
  void Remove(int id);
  bool Contains(int id) const;
  int ActiveCount() const { return static_cast<int>(active_.size()); }

  void SetParams(int id, const NavAgentParams& params);
  const NavAgentParams& params(int id) const;
  // Plans toward the point of the mesh nearest target; false, changing nothing, when there is none.
  bool SetDestination(int id, const Vec3& target);
  void ResetPath(int id);
  // A stopped agent brakes and waits; it keeps its path and moves on when resumed.
  void SetStopped(int id, bool stopped);
  bool isStopped(int id) const;
  // Moves an agent to the mesh point nearest position at once, dropping its path.
  bool Warp(int id, const Vec3& position);

  // Where the player looks from. Without one every agent is stepped every update.
  void SetFocus(const Vec3& point);
  void ClearFocus() { hasFocus_ = false; }

  void Update(float deltaTime);

  Vec3 Position(int id) const;
  Vec3 Velocity(int id) const;
  Vec3 Destination(int id) const;
  bool PathPending(int id) const;
  bool HasPath(int id) const;
  // Along the path to its end (for an unreachable destination, the nearest reachable point):
  // exact once the end is among the next few corners, a lower bound before that. 0 without a
  // destination; kUnknownDistance while no path is known yet.
  float RemainingDistance(int id) const;
  // Not planning any more and within the stopping distance of the destination.
  bool ReachedDestination(int id) const;

 private:
  struct Agent {
    NavAgentParams params;
    Vec3 destination;
    bool stopped = false;
    bool holding = false;  // within the stopping distance, so braking
    bool homing = false;   // close to the end of its path, so steering straight at it
    bool inSight = false;  // the end of its path is its next corner: nothing to straighten
    float appliedSpeed = -1;
    bool appliedHoming = false;
    bool appliedInSight = false;
    int activeIndex = -1;
  };

  dtCrowdAgentParams DetourParams(const NavAgentParams& params, float speed, bool homing,
                                  bool inSight) const;
  const Agent* Find(int id) const;
  Agent* Find(int id) { return const_cast<Agent*>(static_cast<const NavCrowd*>(this)->Find(id)); }
  void ApplyParams(int id, Agent& agent);
  bool SlideTarget(int id, const float* target);
  // Takes far agents out of this update; the rest are left to the crowd.
  void SetAsideFar();
  // Puts the agents set aside back and moves them on at their velocity along the mesh.
  void Coast(float deltaTime);
  // The mesh point nearest point, and its polygon (0 when there is none near).
  unsigned int Snap(const Vec3& point, float* nearest);

  // The last few points snapped: a gang chasing one hero asks for the same point once an agent
  // every frame, and the mesh never changes under the crowd.
  struct Snapped {
    Vec3 point;
    unsigned int ref = 0;
    float nearest[3] = {};
  };
  static constexpr int kSnapsKept = 4;

  struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
  };
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;  // for our own lookups and our step
  std::unique_ptr<nav_internal::CrowdStep> step_;
  NavSteering steering_;
  std::vector<Agent> agents_;
  std::vector<int> active_;
  std::vector<int> coasting_;  // set aside for this update
  Vec3 focus_;
  bool hasFocus_ = false;
  unsigned updates_ = 0;
  Snapped snaps_[kSnapsKept];
  int snapsKept_ = 0;
  int nextSnap_ = 0;
};

}  // namespace eng
