/*
 * Fills the detail box from one gadget and the save data, and turns the player's choices into a
 * purchase or the equip wheel. The tab sets gadgetData and then calls LoadGadgetData, which
 * settles the texts, buttons and labels once per load. Update follows only the running research,
 * moving the bar and the ready mark with the gadget's timer. A successful cash purchase loads the
 * box again, so the buttons follow the new ownership.
 */
#include "game/ui/gadgets/gadget_info_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/named_ops.h"
#include "engine/ui/button.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/gadget_research.h"
#include "game/foundation/scene/scene_references.h"
#include "game/ui/gadgets/gadget_tab.h"
#include "game/ui/gadgets/menu_purchase.h"

namespace game {

namespace {

// A research may start for this gadget: a slot is free, or the gadget holds one already.
bool ResearchSlotFreeFor(const IGadgetResearch& research, const Gadget& gadget) {
  // With a limit of 2 and two gadgets in research, a third gets false, while either of those two
  // still gets true.
  const std::vector<Gadget*>& running = research.ResearchingGadgets();
  return static_cast<int>(running.size()) < research.ResearchLimit() ||
         std::any_of(running.begin(), running.end(), [&](const Gadget* g) { return g == &gadget; });
}

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

template <class C>
void ShowOf(const eng::Ref<C>& component, bool on) {
  if (C* c = component.Get()) c->gameObject().SetActive(on);
}

bool Holds(const std::vector<Gadget*>& list, const Gadget* gadget) {
  return std::find(list.begin(), list.end(), gadget) != list.end();
}

}  // namespace

float ResearchProgress(const Gadget& gadget) {
  // The total comes from the next level's row, the level being researched; a gadget without such a
  // row counts as having a total of 0.
  const GadgetLevelConfig* row = gadget.NextLevelRow();
  const float total = row ? static_cast<float>(row->researchTime) : 0;
  const float left = gadget.currentResearchTimer();
  // A research with no time of its own is done as soon as its timer is.
  if (total <= 0) return left <= 0 ? 1.0f : 0.0f;
  // With a total of 60 and 15 left this is 1 - 0.25 = 0.75; a timer below 0 gives 1, and one above
  // the total gives 0.
  return std::clamp(1 - left / total, 0.0f, 1.0f);
}

void GadgetInfoBox::SetUpgradeLabel(const char* label) {
  eng::GameObject* button = upgradeBtn.Get();
  if (!button) return;
  if (eng::Text* text = button->GetComponentInChildren<eng::Text>(true)) text->SetText(label);
}

void GadgetInfoBox::LoadGadgetData() {
  // Update hides a box that has no gadget, so a load switches it back on before filling it.
  gameObject().SetActive(true);
  Gadget* gadget = gadgetData;
  if (!gadget) return;
  if (eng::VideoPlayer* player = videoPlayer.Get()) {
    player->SetClip(gadget->desClip);
    player->Play();
  }
  if (eng::Text* cost = gadgetCost.Get()) cost->SetText(std::to_string(gadget->gadgetCashCost));
  if (eng::Text* des = gadgetDes.Get()) des->SetText(gadget->gadgetDescription);

  const UserData* user = SceneUserData(world());
  const bool unlocked = user && Holds(user->unlockedGadget, gadget);
  const bool blueprint = user && Holds(user->gadgetBlueprint, gadget);
  if (unlocked || blueprint) {
    ShowOf(lockedGadgetLabel, false);
    Show(upgradeBtn, true);
    // Being unlocked wins over the blueprint: a gadget in both lists reads Upgrade and can be
    // equipped, one with just the blueprint reads Craft and cannot.
    SetUpgradeLabel(unlocked ? kUpgrade : kCraft);
    Show(equipBtn, unlocked);
  } else {
    Show(upgradeBtn, false);
    Show(equipBtn, false);
    if (eng::Text* label = lockedGadgetLabel.Get()) {
      label->gameObject().SetActive(true);
      label->SetText(kUnlockAtLevel + std::to_string(gadget->unlockLevel));
    }
  }

  const IGadgetResearch* research = SceneGadgetResearch(world());
  // Without a research service nothing can hold the slots, so the button stays usable.
  const bool slotFree = !research || ResearchSlotFreeFor(*research, *gadget);
  eng::Button* upgrade = upgradeBtn.Get() ? upgradeBtn->GetComponent<eng::Button>() : nullptr;
  if (slotFree) {
    // Has to follow the ownership step above, whose Upgrade or Craft it replaces while the
    // research runs; level 0 means the gadget is still being crafted.
    if (gadget->researching) SetUpgradeLabel(gadget->level() != 0 ? kUpgrading : kCrafting);
    if (upgrade) upgrade->SetInteractable(true);
    ShowOf(lockedUpgradeLabel, false);
  } else if (blueprint) {
    ShowOf(lockedUpgradeLabel, true);
    if (upgrade) upgrade->SetInteractable(false);
  }
}

void GadgetInfoBox::UnlockGadget() {
  Gadget* gadget = gadgetData;
  UserData* user = SceneUserData(world());
  if (!gadget || !user) return;
  const bool alreadyOwned = Holds(user->unlockedGadget, gadget);
  if (!user->UnlockGadget(*gadget, false)) {
    // A refusal opens the money panel only when the gadget was not owned before the attempt and
    // the cash falls short; other refusals leave the box as it is.
    if (!alreadyOwned && user->cash() < gadget->gadgetCashCost) Show(getMoneyPanel, true);
    return;
  }
  AfterMenuPurchase(world(), gadget->gadgetName);
  LoadGadgetData();
}

void GadgetInfoBox::OpenEquipWheel() {
  if (GadgetTab* tab = GetComponentInParent<GadgetTab>(true)) tab->OpenWheel(gadgetData);
}

void GadgetInfoBox::Update() {
  const Gadget* gadget = gadgetData;
  if (!gadget) {
    gameObject().SetActive(false);
    return;
  }
  eng::Image* bar = progressBar.Get();
  eng::Transform* display = bar ? bar->transform().parent() : nullptr;
  if (gadget->researching) {
    if (display) display->gameObject().SetActive(true);
    const float progress = ResearchProgress(*gadget);
    if (bar) bar->SetFillAmount(progress);
    Show(newIcon, progress >= 1);
  } else {
    Show(newIcon, false);
    if (display) display->gameObject().SetActive(false);
  }
}

}  // namespace game

SF_REGISTER(game::GadgetInfoBox, "Game.GadgetInfoBox", SF_BASES(eng::Component));
SF_OPERATIONS(game::GadgetInfoBox, eng::Component,
              eng::op("LoadGadgetData", &game::GadgetInfoBox::LoadGadgetData),
              eng::op("UnlockGadget", &game::GadgetInfoBox::UnlockGadget),
              eng::op("OpenEquipWheel", &game::GadgetInfoBox::OpenEquipWheel))
