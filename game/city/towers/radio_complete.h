#pragma once
// The signal tower's reward panel: a free reward and a second one after a rewarded video. Each
// showing makes both claims available again; a video that is not watched to the end grants
// nothing and leaves its claim available. The panel's close control is its own scene data.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/ui/button.h"

namespace game {

class ItemBase;

class RadioComplete : public eng::Component {
  SF_TYPE(RadioComplete)

  static constexpr const char* kRewardedPlacement = "RW_SIGNAL_TOWER";

  std::vector<ItemBase*> freeItem;
  std::vector<ItemBase*> rewardedItem;
  eng::TemplateRef itemPrefab;  // a reward cell (Item)
  eng::Ref<eng::Transform> freeBox;
  eng::Ref<eng::Transform> rewardedBox;
  eng::Ref<eng::Button> claimFreeBtn;
  eng::Ref<eng::Button> claimRWBtn;

  template <class V>
  void Fields(V& v) {
    v("freeItem", freeItem);
    v("rewardedItem", rewardedItem);
    v("itemPrefab", itemPrefab);
    v("freeBox", freeBox);
    v("rewardedBox", rewardedBox);
    v("claimFreeBtn", claimFreeBtn);
    v("claimRWBtn", claimRWBtn);
  }

  void Start() override;
  void OnEnable() override;

  void ClaimFree();
  void ClaimRewarded();

 private:
  static void Grant(eng::World& world, const std::vector<ItemBase*>& items);
  static bool Available(const eng::Ref<eng::Button>& button);
  static void SetAvailable(const eng::Ref<eng::Button>& button, bool on);
};

}  // namespace game
