#pragma once
// Bakes the navigation mesh of its scene from the scene's static colliders and gives it to the
// world's NavSystem, when it wakes or when Build is called. Colliders on a ground layer become
// walkable geometry, those on an obstacle layer solid space agents keep out of (ground wins where
// both masks name a layer); colliders that ride on a Rigidbody, triggers, character controllers
// and anything disabled or inactive are left out.
//
// With a cache file the mesh is loaded from it while it matches the colliders and settings, and
// baked and written back otherwise. The path is used as given (relative to the working
// directory); empty bakes every time.
#include <string>

#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_geometry.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_mask_field.h"

namespace eng {

class NavMeshSurface : public Component {
  SF_TYPE(NavMeshSurface)

  template <class V>
  void Fields(V& v) {
    v("settings", settings_);
    v("groundLayers", groundLayers_);
    v("obstacleLayers", obstacleLayers_);
    v("cacheFile", cacheFile_);
  }

  void Awake() override;

  // Collects, bakes and installs. False, with an error naming this object, when nothing walkable
  // was found or the bake failed; the world's current mesh is kept then.
  bool Build();
  // The geometry Build would bake, from the colliders as they are now.
  void CollectGeometry(NavGeometry& out) const;

  const NavBuildSettings& settings() const { return settings_; }
  void SetSettings(const NavBuildSettings& settings) { settings_ = settings; }
  LayerMask groundLayers() const { return groundLayers_; }
  void SetGroundLayers(LayerMask mask) { groundLayers_ = mask; }
  LayerMask obstacleLayers() const { return obstacleLayers_; }
  void SetObstacleLayers(LayerMask mask) { obstacleLayers_ = mask; }
  const std::string& cacheFile() const { return cacheFile_; }
  void SetCacheFile(std::string path) { cacheFile_ = std::move(path); }

 private:
  NavBuildSettings settings_;
  LayerMask groundLayers_ = LayerMask(1u);  // the Default layer
  LayerMask obstacleLayers_ = LayerMask(0xffffffffu);
  std::string cacheFile_;
};

}  // namespace eng
