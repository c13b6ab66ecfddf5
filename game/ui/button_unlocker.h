#pragma once
// An on-screen button that exists only once the player owns one of the skills or gadgets it needs
// (a button that needs nothing stays hidden), and the validator that re-checks a set of them, one
// a frame, whenever it is switched on or asked.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/assets/skill.h"

namespace game {

class ButtonUnlocker : public eng::Component {
  SF_TYPE(ButtonUnlocker)

  std::vector<Skill*> requiredSkills;
  std::vector<Gadget*> requiredGadget;

  template <class V>
  void Fields(V& v) {
    v("requiredSkills", requiredSkills);
    v("requiredGadget", requiredGadget);
  }

  bool Validate() const;
};

class ButtonValidator : public eng::Component {
  SF_TYPE(ButtonValidator)

  std::vector<eng::Ref<ButtonUnlocker>> buttons;

  template <class V>
  void Fields(V& v) {
    v("buttons", buttons);
  }

  void Validate();
  void OnEnable() override;

 private:
  eng::Routine Visit();
};

}  // namespace game
