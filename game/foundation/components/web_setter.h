#pragma once
// The web that wraps a webbed enemy: hung on the enemy's upper chest, upright in the world.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"

namespace eng {
class Animator;
}

namespace game {

class WebSetter : public eng::Component {
  SF_TYPE(WebSetter)

  eng::Ref<eng::Transform> web;
  eng::Ref<eng::GameObject> webbedEffect;  // switched by the enemy

  template <class V>
  void Fields(V& v) {
    v("web", web);
    v("webbedEffect", webbedEffect);
  }

  // False, with an error, when the web is unset or the model has no upper chest.
  bool SetWeb(eng::Animator& animator);
};

}  // namespace game
