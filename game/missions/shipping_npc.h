#pragma once
// A customer at a drop-off point: turns to face the hero once a second, and at the drop-off
// shows its food, turns to him and plays its eating clip.
#include "engine/anim/clip_transition.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"

namespace game {

class ShippingNPC : public eng::Component {
  SF_TYPE(ShippingNPC)

  static constexpr float kLookEvery = 1;  // game seconds
  static constexpr float kTurnSeconds = 0.5f;

  eng::Ref<eng::Transform> player;  // the hero, taken at start
  eng::Ref<eng::GameObject> hotDawg;
  eng::ClipTransition eatAnim{"Eat"};

  template <class V>
  void Fields(V& v) {
    v("hotDawg", hotDawg);
    v("eatAnim", eatAnim);
  }

  void Start() override;
  void Eat();

 private:
  eng::Routine WatchHero();
  void FaceHero();
};

}  // namespace game
