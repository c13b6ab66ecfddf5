/*
 * Shows the selected gadget's next research and handles starting, boosting and claiming it.
 * SelectBluePrint writes what changes with the selection; Update then redraws price, clock, bar
 * and buttons from the gadget every frame, so Research and Boost need no refresh of their own,
 * while Claim selects the gadget again to show its new level. The scene's IGadgetResearch decides
 * what may start or finish, and the time left is read from the gadget. labelShown_ and clockShown_
 * remember the last text written, so unchanged text is not set again.
 */
#include "game/ui/research/gadget_research_panel.h"

#include <cmath>
#include <string>

#include "engine/core/named_ops.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/panel_ads.h"
#include "game/ui/research/gadget_blueprint_btn.h"
#include "game/ui/research/gadget_preview_camera.h"
#include "game/ui/research/research_clock.h"

namespace game {

namespace {

float ResearchFill(const Gadget& gadget, const GadgetLevelConfig& row) {
  // A row without a research time is done as soon as it starts.
  if (row.researchTime <= 0) return 1;
  // With a research time of 60 and 15 seconds left this gives 1 - 15/60 = 0.75.
  return 1 - gadget.currentResearchTimer() / static_cast<float>(row.researchTime);
}

}  // namespace

void GadgetResearchPanel::Show(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (eng::GameObject* o = object.Get()) o->SetActive(shown);
}

void GadgetResearchPanel::Write(const eng::Ref<eng::Text>& text, const std::string& value) {
  if (eng::Text* t = text.Get()) t->SetText(value);
}

void GadgetResearchPanel::SetResearchLabel(const char* caption) {
  eng::GameObject* button = researchBtn.Get();
  eng::Text* label = button ? button->GetComponentInChildren<eng::Text>(true) : nullptr;
  // Compares pointers, not characters, so a repeat is skipped only when callers pass the same
  // caption constant.
  if (label && labelShown_ != caption) label->SetText(caption);
  labelShown_ = caption;
}

void GadgetResearchPanel::SetResearchUsable(bool usable) {
  eng::GameObject* button = researchBtn.Get();
  if (eng::Button* b = button ? button->GetComponent<eng::Button>() : nullptr) {
    b->SetInteractable(usable);
  }
}

void GadgetResearchPanel::OpenResearchPanel(Gadget* gadget) {
  // Selects before activating, so the panel already holds the new gadget when it appears.
  SelectBluePrint(gadget);
  gameObject().SetActive(true);
}

void GadgetResearchPanel::SelectBluePrint(Gadget* gadget) {
  selectedGadget = gadget;
  if (GadgetBlueprintBtn* blueprint = gadgetIcon.Get()) {
    blueprint->gadgetData = gadget;
    blueprint->LoadData();
  }
  // With no gadget the texts keep their last values, and Update skips the display rules until one
  // is selected.
  if (!gadget) return;
  const GadgetLevelConfig* row = gadget->NextLevelRow();
  // Forgets the last caption, so the next one is written even if it is the same constant.
  labelShown_ = nullptr;
  Show(researchBtn, row != nullptr);
  if (gadget->researching) {
    SetResearchLabel(kCrafting);  // the display rules put "Upgrading..." above level 0
  } else if (row) {
    SetResearchLabel(gadget->level() == 0 ? kCraft : kUpgrade);
    SetResearchUsable(true);
  }
  Show(claimBtn, false);
  Show(boostBtn, gadget->researching && row);
  const std::string& name = gadget->gadgetName;
  Write(gadgetName, gadget->level() != 0 ? name + " +" + std::to_string(gadget->level()) : name);
  Write(upgrade_1, row ? row->desUpgrade_1 : std::string());
  Write(upgrade_2, row ? row->desUpgrade_2 : std::string());
  Write(upgrade_3, row ? row->desUpgrade_3 : std::string());
  Write(timer, row ? ResearchClock(static_cast<float>(row->researchTime)) : std::string());
  // The clock compares whole seconds of 0 or more, so -1 matches none of them and a running
  // research writes its time on the next Update.
  clockShown_ = -1;
}

void GadgetResearchPanel::Research() {
  Gadget* gadget = selectedGadget;
  IGadgetResearch* research = SceneGadgetResearch(world());
  UserData* save = SceneUserData(world());
  // Every refusal comes before the price is taken.
  if (!gadget || !research || !save || !research->CanResearch(*gadget)) return;
  // CanResearch has already ruled out a missing next row, so the price can be read here. A failed
  // payment returns before any research starts.
  if (!save->ConsumeTechPart(gadget->NextLevelRow()->techPartCost)) return;
  research->ResearchGadget(*gadget);
}

void GadgetResearchPanel::Claim() {
  Gadget* gadget = selectedGadget;
  IGadgetResearch* research = SceneGadgetResearch(world());
  if (!gadget || !research) return;
  research->DoneResearch(*gadget);
  // Selecting again loads the new level and its next row, and hides the claim button.
  SelectBluePrint(gadget);
}

void GadgetResearchPanel::TakeBoost(Gadget& gadget) {
  // This can take the timer below zero, which both the display rules and DoneResearch treat as
  // finished.
  gadget.SetCurrentResearchTimer(gadget.currentResearchTimer() - kBoostSeconds);
}

void GadgetResearchPanel::Boost() {
  Gadget* gadget = selectedGadget;
  // Without a research there is nothing to shorten, and the free boost is kept for one.
  if (!gadget || !gadget->researching) return;
  // The key reads 0 until the first boost is used, so that one is free; after that a boost goes
  // through a rewarded video.
  if (eng::Prefs::GetInt(world(), kFirstBoostKey, 0) == 0) {
    TakeBoost(*gadget);
    eng::Prefs::SetInt(world(), kFirstBoostKey, 1);
    eng::Prefs::Save(world());
    return;
  }
  // Gadgets are assets that live for the whole run, so the one asked for is still there.
  ShowRewardedVideo(world(), kBoostPlacement, [gadget] {
    // The research may have been claimed by the time the reward arrives, so it is checked again.
    // The captured gadget gets the boost even if another has been selected since.
    if (gadget->researching) TakeBoost(*gadget);
  });
}

void GadgetResearchPanel::OnEnable() {
  if (GadgetPreviewCamera* camera = previewCamera.Get()) camera->SetResearchCamera();
}

void GadgetResearchPanel::OnDisable() {
  if (GadgetPreviewCamera* camera = previewCamera.Get()) camera->SetNormalCamera();
  if (IGadgetDetails* box = gadgetInfoBox.Get()) box->LoadGadgetData();
}

void GadgetResearchPanel::Update() {
  if (selectedGadget) ShowDisplayRules();
}

void GadgetResearchPanel::ShowDisplayRules() {
  // Needs a selected gadget; Update checks for one before calling.
  const Gadget& gadget = *selectedGadget;
  const GadgetLevelConfig* row = gadget.NextLevelRow();
  eng::Image* bar = progressBar.Get();
  if (!row) {
    // The top level: nothing to research, nothing to pay.
    Show(techPartBox, false);
    Show(researchBtn, false);
    Show(boostBtn, false);
    if (bar) bar->SetFillAmount(0);
    return;
  }
  if (!gadget.researching) {
    if (bar) bar->SetFillAmount(0);
    Show(techPartBox, true);
    eng::GameObject* box = techPartBox.Get();
    if (eng::Text* price = box ? box->GetComponentInChildren<eng::Text>(true) : nullptr) {
      price->SetText(std::to_string(row->techPartCost));
    }
    const UserData* save = SceneUserData(world());
    // Tested every frame, so the button follows the parts the player holds; without user data it
    // stays unusable.
    SetResearchUsable(save && save->techPart() >= row->techPartCost);
    return;
  }
  Show(techPartBox, false);
  const float left = gadget.currentResearchTimer();
  // Rounding down means the text changes once a second: 12.7 and 12.1 both give 12, and a timer
  // below zero counts as 0.
  const float shownSeconds = left > 0 ? std::floor(left) : 0;
  if (shownSeconds != clockShown_) {
    clockShown_ = shownSeconds;
    Write(timer, ResearchClock(left));
  }
  if (bar) bar->SetFillAmount(ResearchFill(gadget, *row));
  // DoneResearch accepts a claim from this same point, so the button appears just when a claim can
  // succeed. The button is hidden again by SelectBluePrint, not here.
  if (left <= 0) {
    Show(claimBtn, true);
    Show(boostBtn, false);
    Show(researchBtn, false);
  } else {
    SetResearchLabel(gadget.level() != 0 ? kUpgrading : kCrafting);
    SetResearchUsable(false);
  }
  Show(boostBtn, left > 0);
}

}  // namespace game

SF_REGISTER(game::GadgetResearchPanel, "Game.GadgetResearchPanel", SF_BASES(eng::Component));
// Gives the three player actions their operation names; the strings are separate from the method
// names, so renaming a method does not change them.
SF_OPERATIONS(game::GadgetResearchPanel, eng::Component,
              eng::op("Research", &game::GadgetResearchPanel::Research),
              eng::op("Claim", &game::GadgetResearchPanel::Claim),
              eng::op("Boost", &game::GadgetResearchPanel::Boost));
