#pragma once
// Navigation in a world: the mesh, the crowd that steers every enabled NavMeshAgent over it, and
// the frame hook that advances the crowd once per frame, after the Update hooks and before
// LateUpdate, so game code sets destinations in Update and sees agents moved in LateUpdate.
//
// One per world, as a world service: world.Service<NavSystem>().
#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_hit.h"
#include "engine/nav/nav_mesh.h"

namespace eng {

class NavMeshAgent;
class World;

class NavSystem : public System {
 public:
  explicit NavSystem(World& world, int maxAgents = 256);
  ~NavSystem() override;
  NavSystem(const NavSystem&) = delete;
  NavSystem& operator=(const NavSystem&) = delete;

  // The navigation of that world, or null when it has none.
  static NavSystem* For(const World& world);
  // The nearest point within maxDistance on world's mesh.
  static bool SamplePosition(const World& world, const Vec3& point, float maxDistance, NavHit& hit);

  // Agents already enabled are placed on the new mesh where they stand.
  void SetMesh(NavMesh mesh);
  const NavMesh& mesh() const { return mesh_; }
  NavCrowd* crowd() { return crowd_.get(); }
  int agentCount() const { return static_cast<int>(agents_.size()); }

  // Where the player is (the hero): agents walking far from it are steered at a lower rate. The
  // game sets it every frame; it outlives a change of mesh.
  void SetFocus(const Vec3& point);
  void ClearFocus();

  // The crowd's step, right after the Update hooks that set destinations.
  void AfterUpdate() override;

 private:
  friend class NavMeshAgent;
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);

  World& world_;
  int maxAgents_;
  NavMesh mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  std::vector<NavMeshAgent*> agents_;  // the enabled agents; each knows its index
  Vec3 focus_;
  bool hasFocus_ = false;
};

}  // namespace eng
