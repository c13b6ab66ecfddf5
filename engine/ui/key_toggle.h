#pragma once
// Shows and hides a panel on a keyboard key: developer panels that touch devices never see. The
// desktop lets developer keys through only in developer mode, so such a panel stays hidden in a
// player's game. Sits on an active object (the panel it toggles may start hidden).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/input/key.h"

namespace eng {

class GameObject;

class KeyToggle final : public Component {
  SF_TYPE(KeyToggle)

  std::string key;  // as bindings spell it: "F2"
  Ref<GameObject> target;

  template <class V>
  void Fields(V& v) {
    v("key", key);
    v("target", target);
  }

  // An unknown key name is an error, and the component does nothing.
  void Awake() override;
  void Update() override;

 private:
  Key resolved_ = Key::None;
};

}  // namespace eng
