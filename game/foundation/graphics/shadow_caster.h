#pragma once
// Keeps a blob shadow (a flat object with its own renderer) on the ground straight below this
// object, fading it out as the object rises. The component turns its own object to the ground's
// slope (or upright) whenever the ground is found, so it belongs on an object free to turn.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_mask_field.h"
#include "engine/render_scene/mesh_renderer.h"

namespace game {

class ShadowCaster : public eng::Component {
  SF_TYPE(ShadowCaster)

  static constexpr float kMaxGroundDistance = 100;

  eng::Ref<eng::GameObject> shadow;
  eng::LayerMask mask;
  float fadeoutDistance = 0;
  float floorMargin = 0;
  bool alignWithNormal = false;
  float marginFromCenter = 0;
  eng::Ref<eng::MeshRenderer> shadowRenderer;

  template <class V>
  void Fields(V& v) {
    v("shadow", shadow);
    v("mask", mask);
    v("fadeoutDistance", fadeoutDistance);
    v("floorMargin", floorMargin);
    v("alignWithNormal", alignWithNormal);
    v("marginFromCenter", marginFromCenter);
  }

  void Start() override;
  void Update() override;

  // The shadow's opacity at a ground distance rounded to whole centimetres.
  float AlphaAt(float groundDistance) const;
};

}  // namespace game
