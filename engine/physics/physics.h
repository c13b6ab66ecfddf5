#pragma once
// Queries and settings of one world's physics, as game code calls them; the world comes first.
//
// Queries report hits nearest first, then in creation order; a ray or sweep that starts inside a
// collider does not report it; triggers are hit as the QueryTriggerInteraction says (by default
// as queriesHitTriggers says, which is true). Directions need not be unit. The vector forms
// replace the vector's contents; the NonAlloc forms write into the caller's buffer and return how
// many they wrote (the nearest ones when there are more), allocating nothing once warm.
// In a world with no physics yet every query hits nothing, the settings read as their defaults
// and setting them does nothing.
#include <span>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/math/ray.h"
#include "engine/math/vec3.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/query_trigger_interaction.h"
#include "engine/physics/raycast_hit.h"

namespace eng {

class Collider;
class World;

class Physics {
 public:
  static constexpr std::uint32_t IgnoreRaycastLayer = 1u << 2;  // the "Ignore Raycast" layer
  static constexpr std::uint32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr std::uint32_t AllLayers = ~0u;
  using QTI = QueryTriggerInteraction;

  // --- settings ---
  static Vec3 gravity(const World& world);
  static void SetGravity(World& world, const Vec3& gravity);
  static bool queriesHitTriggers(const World& world);
  static void SetQueriesHitTriggers(World& world, bool hit);
  static void IgnoreLayerCollision(World& world, int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(const World& world, int layer1, int layer2);

  // --- rays ---
  static bool Raycast(const World& world, const Vec3& origin, const Vec3& direction,
                      float maxDistance = Mathf::Infinity,
                      LayerMask layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool Raycast(const World& world, const Vec3& origin, const Vec3& direction,
                      RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                      LayerMask layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool Raycast(const World& world, const Ray& ray, RaycastHit& hitInfo,
                      float maxDistance = Mathf::Infinity,
                      LayerMask layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static void RaycastAll(const World& world, const Vec3& origin, const Vec3& direction,
                         std::vector<RaycastHit>& out, float maxDistance = Mathf::Infinity,
                         LayerMask layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static int RaycastNonAlloc(const World& world, const Vec3& origin, const Vec3& direction,
                             std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                             LayerMask layerMask = DefaultRaycastLayers,
                             QTI triggers = QTI::UseGlobal);
  // The segment from start to end.
  static bool Linecast(const World& world, const Vec3& start, const Vec3& end,
                       LayerMask layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool Linecast(const World& world, const Vec3& start, const Vec3& end, RaycastHit& hitInfo,
                       LayerMask layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);

  // --- sweeps (distance: how far the shape travelled; point: where it touched) ---
  static bool SphereCast(const World& world, const Vec3& origin, float radius,
                         const Vec3& direction, RaycastHit& hitInfo,
                         float maxDistance = Mathf::Infinity,
                         LayerMask layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool SphereCast(const World& world, const Ray& ray, float radius, RaycastHit& hitInfo,
                         float maxDistance = Mathf::Infinity,
                         LayerMask layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static void SphereCastAll(const World& world, const Vec3& origin, float radius,
                            const Vec3& direction, std::vector<RaycastHit>& out,
                            float maxDistance = Mathf::Infinity,
                            LayerMask layerMask = DefaultRaycastLayers,
                            QTI triggers = QTI::UseGlobal);
  static int SphereCastNonAlloc(const World& world, const Vec3& origin, float radius,
                                const Vec3& direction, std::span<RaycastHit> results,
                                float maxDistance = Mathf::Infinity,
                                LayerMask layerMask = DefaultRaycastLayers,
                                QTI triggers = QTI::UseGlobal);
  static bool BoxCast(const World& world, const Vec3& center, const Vec3& halfExtents,
                      const Vec3& direction, RaycastHit& hitInfo,
                      const Quat& orientation = Quat::identity, float maxDistance = Mathf::Infinity,
                      LayerMask layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static int BoxCastNonAlloc(const World& world, const Vec3& center, const Vec3& halfExtents,
                             const Vec3& direction, std::span<RaycastHit> results,
                             const Quat& orientation = Quat::identity,
                             float maxDistance = Mathf::Infinity,
                             LayerMask layerMask = DefaultRaycastLayers,
                             QTI triggers = QTI::UseGlobal);
  // A capsule whose end spheres are centred on point1 and point2.
  static bool CapsuleCast(const World& world, const Vec3& point1, const Vec3& point2, float radius,
                          const Vec3& direction, RaycastHit& hitInfo,
                          float maxDistance = Mathf::Infinity,
                          LayerMask layerMask = DefaultRaycastLayers,
                          QTI triggers = QTI::UseGlobal);

  // --- overlaps (colliders in creation order; the pointers are for the current call) ---
  static void OverlapSphere(const World& world, const Vec3& position, float radius,
                            std::vector<Collider*>& out, LayerMask layerMask = AllLayers,
                            QTI triggers = QTI::UseGlobal);
  static int OverlapSphereNonAlloc(const World& world, const Vec3& position, float radius,
                                   std::span<Collider*> results, LayerMask layerMask = AllLayers,
                                   QTI triggers = QTI::UseGlobal);
  static void OverlapBox(const World& world, const Vec3& center, const Vec3& halfExtents,
                         std::vector<Collider*>& out, const Quat& orientation = Quat::identity,
                         LayerMask layerMask = AllLayers, QTI triggers = QTI::UseGlobal);
  static int OverlapBoxNonAlloc(const World& world, const Vec3& center, const Vec3& halfExtents,
                                std::span<Collider*> results,
                                const Quat& orientation = Quat::identity,
                                LayerMask layerMask = AllLayers, QTI triggers = QTI::UseGlobal);
  static bool CheckSphere(const World& world, const Vec3& position, float radius,
                          LayerMask layerMask = DefaultRaycastLayers,
                          QTI triggers = QTI::UseGlobal);
};

}  // namespace eng
