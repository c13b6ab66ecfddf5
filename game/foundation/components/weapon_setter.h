#pragma once
// An armed enemy's weapon rack: moves itself onto a hand bone of the enemy's animator and shows
// the weapon of the enemy's kind.
#include <vector>

#include "engine/anim/human_bone.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace eng {
class Animator;
}

namespace game {

class WeaponSetter : public eng::Component {
  SF_TYPE(WeaponSetter)

  eng::HumanBone attachBone = eng::HumanBone::RightHand;
  std::vector<eng::Ref<eng::GameObject>> weapons;  // indexed by weapon kind

  template <class V>
  void Fields(V& v) {
    v("attachBone", attachBone);
    v("weapons", weapons);
  }

  // False, with an error, for a kind outside the list or a model without the bone; then nothing
  // moves and no weapon is shown.
  bool Attach(eng::Animator& animator, int weaponType);
};

}  // namespace game
