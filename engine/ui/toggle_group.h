#pragma once
// Toggles of which at most one is on. Toggles join while they are enabled.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace eng {

class Toggle;

class ToggleGroup final : public Component {
  SF_TYPE(ToggleGroup)

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }
  bool AnyTogglesOn() const;
  Toggle* FirstActiveToggle() const;  // the first enabled toggle that is on
  void SetAllTogglesOff();            // raises each change, allowed to switch off or not

  template <class V>
  void Fields(V& v) {
    v("allowSwitchOff", allowSwitchOff_);
  }

 private:
  friend class Toggle;
  void Join(Toggle& toggle);
  void Leave(Toggle& toggle);
  // Turns every other member off; their listeners may change the group meanwhile.
  void TurnOthersOff(const Toggle& on);

  bool allowSwitchOff_ = false;
  std::vector<Toggle*> toggles_;  // enabled members; each leaves in its OnDisable
};

}  // namespace eng
