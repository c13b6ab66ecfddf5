#pragma once
// The research screen of one gadget, opened from the gadget page of the hero menu: what the next
// level brings, its price in tech parts and its research time, and the buttons to start the
// research, to take five minutes off it and to claim the finished level.
//
// A gadget at the top level has nothing left to research: the screen shows no price, no research
// and no boost, and a research asked for anyway is refused before anything is paid.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/research/gadget_details.h"

namespace game {

class Gadget;
class GadgetBlueprintBtn;
class GadgetPreviewCamera;
struct GadgetLevelConfig;

class GadgetResearchPanel : public eng::Component {
  SF_TYPE(GadgetResearchPanel)

  static constexpr const char* kBoostPlacement = "RW_GADGET_BOOST";
  static constexpr const char* kFirstBoostKey = "FirstTimeBoost";
  static constexpr float kBoostSeconds = 300;
  static constexpr const char* kCraft = "Craft";
  static constexpr const char* kUpgrade = "Upgrade";
  static constexpr const char* kCrafting = "Crafting...";
  static constexpr const char* kUpgrading = "Upgrading...";

  Gadget* selectedGadget = nullptr;
  eng::Ref<GadgetBlueprintBtn> gadgetIcon;
  eng::Ref<eng::Text> gadgetName;
  eng::Ref<eng::Text> upgrade_1;
  eng::Ref<eng::Text> upgrade_2;
  eng::Ref<eng::Text> upgrade_3;
  eng::Ref<eng::Text> timer;
  eng::Ref<eng::Image> progressBar;
  eng::Ref<eng::GameObject> claimBtn;
  eng::Ref<eng::GameObject> researchBtn;  // a button, its label in a child
  eng::Ref<eng::GameObject> boostBtn;
  eng::Ref<GadgetPreviewCamera> previewCamera;
  eng::InterfaceRef<IGadgetDetails> gadgetInfoBox;  // set by the opener
  eng::Ref<eng::GameObject> techPartBox;            // the price, in a child's text

  template <class V>
  void Fields(V& v) {
    v("gadgetIcon", gadgetIcon);
    v("gadgetName", gadgetName);
    v("upgrade_1", upgrade_1);
    v("upgrade_2", upgrade_2);
    v("upgrade_3", upgrade_3);
    v("timer", timer);
    v("progressBar", progressBar);
    v("claimBtn", claimBtn);
    v("researchBtn", researchBtn);
    v("boostBtn", boostBtn);
    v("previewCamera", previewCamera);
    v("gadgetInfoBox", gadgetInfoBox);
    v("techPartBox", techPartBox);
  }

  void OpenResearchPanel(Gadget* gadget);
  void SelectBluePrint(Gadget* gadget);
  void Research();
  void Claim();
  // Five minutes off the running research: free the first time ever, after that for a rewarded
  // video. The minutes go to the gadget the boost was asked for, and only while its research
  // still runs when the reward comes.
  void Boost();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowDisplayRules();
  void SetResearchLabel(const char* caption);
  void SetResearchUsable(bool usable);
  static void Show(const eng::Ref<eng::GameObject>& object, bool shown);
  static void Write(const eng::Ref<eng::Text>& text, const std::string& value);
  static void TakeBoost(Gadget& gadget);

  float clockShown_ = -1;  // whole seconds on the clock, so a steady clock writes no text
  const char* labelShown_ = nullptr;
};

}  // namespace game
