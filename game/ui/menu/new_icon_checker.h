#pragma once
// A new-item badge. The badge shows while the checker's own test or any linked checker's test
// holds; the base test is "some linked checker holds", and it also switches linkedObject on (it
// never switches it off). Derived checkers bring their own test.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class NewIconChecker : public eng::Component {
  SF_TYPE(NewIconChecker)

  eng::Ref<eng::GameObject> icon;
  std::vector<eng::Ref<NewIconChecker>> linkedIcons;
  eng::Ref<eng::GameObject> linkedObject;

  template <class V>
  void Fields(V& v) {
    v("icon", icon);
    v("linkedIcons", linkedIcons);
    v("linkedObject", linkedObject);
  }

  virtual bool CheckActive();

  void Update() override;

 protected:
  // The first linked checker whose test holds, in list order; null when none does.
  NewIconChecker* FirstActiveLink();

 private:
  bool asking_ = false;
};

}  // namespace game
