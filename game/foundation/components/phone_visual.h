#pragma once
// Shows or hides the worn hero model's phone; reached from animations and cutscenes by name.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class PhoneVisual : public eng::Component {
  SF_TYPE(PhoneVisual)

  void ShowPhone() { SetPhone(true); }
  void HidePhone() { SetPhone(false); }

 private:
  void SetPhone(bool shown);
};

}  // namespace game
