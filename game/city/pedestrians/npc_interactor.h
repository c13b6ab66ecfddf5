#pragma once
// On the player: tells every pedestrian within interactionRange that he is near, each frame.
#include <array>

#include "engine/anim/animation_player.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_mask_field.h"

namespace eng {
class Collider;
}  // namespace eng

namespace game {

class NPCInteractor : public eng::Component {
  SF_TYPE(NPCInteractor)

  static constexpr int kMostNear = 64;

  float interactionRange = 10;
  eng::LayerMask npcLayer;

  template <class V>
  void Fields(V& v) {
    v("interactionRange", interactionRange);
    v("npcLayer", npcLayer);
  }

  void Update() override;

 private:
  std::array<eng::Collider*, kMostNear> found_{};  // reused: the search allocates nothing
};

// A pedestrian posed by a mission (a robbery's victim): its clips, and no behaviour of its own.
class NPC_Victim : public eng::Component {
  SF_TYPE(NPC_Victim)

  eng::Ref<eng::AnimationPlayer> animancer;  // the clip set it plays from

  template <class V>
  void Fields(V& v) {
    v("animancer", animancer);
  }
};

}  // namespace game
