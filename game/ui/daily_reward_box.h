#pragma once
// One day of the seven-day login popup, in one of three looks: normal, highlighted (today) or
// claimed (faded, with the claimed mark in place of the day and the value).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class DailyRewardBox : public eng::Component {
  SF_TYPE(DailyRewardBox)

  static constexpr float kClaimedAlpha = 0.4f;

  std::vector<eng::Ref<eng::GameObject>> deselectGroup;
  std::vector<eng::Ref<eng::GameObject>> selectGroup;
  eng::Ref<eng::GameObject> claimedText;
  eng::Ref<eng::GameObject> claimedIcon;
  eng::Ref<eng::GameObject> valueText;
  eng::Ref<eng::GameObject> dayText;

  template <class V>
  void Fields(V& v) {
    v("deselectGroup", deselectGroup);
    v("selectGroup", selectGroup);
    v("claimedText", claimedText);
    v("claimedIcon", claimedIcon);
    v("valueText", valueText);
    v("dayText", dayText);
  }

  void Select();
  void DeSelect();
  void Claimed();
};

}  // namespace game
