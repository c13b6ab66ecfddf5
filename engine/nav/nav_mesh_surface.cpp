/*
 * Turns the colliders of a scene into a navigation mesh for its world. Build checks the settings,
 * gathers triangles and obstacle boxes from the colliders that pass the static filter, then bakes
 * them or goes through the cache file. The mesh is made in a local variable and handed to the
 * NavSystem only at the end, so a failure on the way leaves the world's mesh untouched.
 */
#include "engine/nav/nav_mesh_surface.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/nav/nav_collider_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace eng {

SF_REGISTER(eng::NavMeshSurface, "Eng.NavMeshSurface", SF_BASES(eng::Component));

namespace {

bool RidesOnABody(const Collider& collider) {
  // The search starts at the collider's own object and goes up to the root. A disabled Rigidbody
  // does not end it, since an enabled one may sit higher up.
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    const Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
    if (body && body->enabled()) return true;
  }
  return false;
}

bool IsStaticSolid(const Collider& collider) {
  // Read from the fields, not from liveness: in a scene being loaded the colliders are not live
  // yet when this wakes.
  const bool on = collider.enabled() && collider.gameObject().activeInHierarchy();
  return on && !collider.isTrigger() &&
         dynamic_cast<const CharacterController*>(&collider) == nullptr && !RidesOnABody(collider);
}

}  // namespace

void NavMeshSurface::Awake() { Build(); }

void NavMeshSurface::CollectGeometry(NavGeometry& out) const {
  out = {};
  std::vector<Collider*> colliders;
  for (GameObject* root : gameObject().scene().roots()) {
    root->GetComponentsInChildren<Collider>(colliders);
    for (const Collider* c : colliders) {
      if (!IsStaticSolid(*c)) continue;
      const int layer = c->gameObject().layer();
      // With the default masks a collider on the Default layer is in both; testing ground first
      // makes it walkable.
      const bool ground = groundLayers_.Contains(layer);
      if (!ground && !obstacleLayers_.Contains(layer)) continue;
      if (!AddColliderGeometry(*c, ground, out)) {
        Log::Warning("NavMeshSurface on \"" + gameObject().name() + "\": the collider on \"" +
                     c->gameObject().name() + "\" has no size and is left out");
      }
    }
  }
}

bool NavMeshSurface::Build() {
  const std::string who = "NavMeshSurface on \"" + gameObject().name() + "\": ";
  if (const std::string fault = settings_.Validate(); !fault.empty()) {
    Log::Error(who + "bad settings: " + fault);
    return false;
  }
  NavGeometry geometry;
  CollectGeometry(geometry);
  // Obstacle boxes are held apart from the triangles, so a scene with nothing but boxes stops
  // here.
  if (geometry.TriangleCount() == 0) {
    Log::Error(who + "no static collider on the ground layers; nothing to walk on");
    return false;
  }
  NavMesh mesh;
  const bool built = cacheFile_.empty() ? mesh.BuildFromGeometry(geometry, settings_)
                                        : mesh.LoadOrBuild(geometry, settings_, cacheFile_);
  if (!built || !mesh.IsBuilt()) {
    Log::Error(who + "the navigation mesh could not be baked; the world keeps its old one");
    return false;
  }
  // SetMesh also places the agents that are already registered on the new mesh.
  world().Service<NavSystem>().SetMesh(std::move(mesh));
  return true;
}

}  // namespace eng
