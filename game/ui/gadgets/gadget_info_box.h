#pragma once
// The detail box of the focused gadget: its clip, description and price, and what the player can
// do with it: buy it with cash while it is neither bought nor crafted, craft it from its
// blueprint, upgrade it, equip it once it is owned. While the gadget researches, a bar shows how
// far it is and the done mark lights when it is ready to claim; while the research slots are
// taken by other gadgets, the upgrade waits behind a label.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "game/ui/research/gadget_details.h"

namespace game {

class Gadget;

class GadgetInfoBox : public eng::Component, public IGadgetDetails {
  SF_TYPE(GadgetInfoBox)

  static constexpr const char* kUnlockAtLevel = "Unlock at level ";
  static constexpr const char* kUpgrade = "Upgrade";
  static constexpr const char* kCraft = "Craft";
  static constexpr const char* kUpgrading = "Upgrading...";
  static constexpr const char* kCrafting = "Crafting...";

  Gadget* gadgetData = nullptr;
  eng::Ref<eng::Text> gadgetDes;
  eng::Ref<eng::Text> gadgetCost;
  eng::Ref<eng::Text> lockedGadgetLabel;
  eng::Ref<eng::Text> lockedUpgradeLabel;
  eng::Ref<eng::Image> progressBar;  // its parent is the whole progress display
  eng::Ref<eng::GameObject> upgradeBtn;
  eng::Ref<eng::GameObject> newIcon;
  eng::Ref<eng::GameObject> equipBtn;
  eng::Ref<eng::GameObject> getMoneyPanel;
  eng::Ref<eng::VideoPlayer> videoPlayer;

  template <class V>
  void Fields(V& v) {
    v("gadgetDes", gadgetDes);
    v("gadgetCost", gadgetCost);
    v("lockedGadgetLabel", lockedGadgetLabel);
    v("lockedUpgradeLabel", lockedUpgradeLabel);
    v("progressBar", progressBar);
    v("upgradeBtn", upgradeBtn);
    v("newIcon", newIcon);
    v("equipBtn", equipBtn);
    v("getMoneyPanel", getMoneyPanel);
    v("videoPlayer", videoPlayer);
  }

  void LoadGadgetData() override;
  // The cash purchase.
  void UnlockGadget();
  void OpenEquipWheel();

  void Update() override;

 private:
  void SetUpgradeLabel(const char* label);
};

// How far a research has come, 0 to 1: 1 once its time has run out.
float ResearchProgress(const Gadget& gadget);

}  // namespace game
