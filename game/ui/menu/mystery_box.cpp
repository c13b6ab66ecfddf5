/*
 * Offers a chest through the shell's shared open button while the player stands in its trigger,
 * and opens it once a rewarded video pays out. Start settles the chest's number first, since the
 * day key that decides whether the chest stays is built from it. Entering adds one click listener,
 * held by openToken_, and leaving or destruction removes it. The paid opening starts the animation
 * and a delayed call to the reward window.
 */
#include "game/ui/menu/mystery_box.h"

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/liveops/iaa_controller.h"
#include "game/liveops/local_date.h"

namespace game {

namespace {

// Walks the tree depth first, a parent before its children, so the order follows the hierarchy. An
// inactive object hides its whole subtree; a disabled chest is left out, but its children are
// still searched.
void CollectChests(eng::Transform& at, std::vector<MysteryBox*>& out) {
  for (eng::Transform* child : at.children()) {
    eng::GameObject& object = child->gameObject();
    if (!object.activeInHierarchy()) continue;
    if (auto* chest = object.GetComponent<MysteryBox>(); chest && chest->enabled())
      out.push_back(chest);
    CollectChests(*child, out);
  }
}

eng::Button* OpenButton(const eng::World& world) {
  SceneUIManager* shell = SceneUI(world);
  return shell ? shell->openMysteryBox.Get() : nullptr;
}

}  // namespace

std::string MysteryBox::DayKey() const {
  return std::to_string(chestID) + "_" + TodayKeyText(world());
}

void MysteryBox::Start() {
  // The position among the active chests under the same parent replaces the configured number: the
  // third one found gets 2. Without a parent the configured number stays.
  if (eng::Transform* parent = transform().parent()) {
    std::vector<MysteryBox*> chests;
    CollectChests(*parent, chests);
    for (std::size_t i = 0; i < chests.size(); ++i)
      if (chests[i] == this) chestID = static_cast<int>(i);
  }
  if (eng::Prefs::GetInt(world(), DayKey(), 0) == 1) world().Destroy(gameObject());
}

void MysteryBox::OnTriggerEnter(eng::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  eng::Button* button = OpenButton(world());
  if (!button) return;
  button->gameObject().SetActive(true);
  // A zero token means no listener is held. The check keeps a second enter from adding another,
  // which would request two videos for one tap.
  if (openToken_ == 0) {
    eng::Ref<MysteryBox> self(this);
    openToken_ = button->onClick.Add([self] {
      if (MysteryBox* chest = self.Get()) chest->OpenBox();
    });
  }
}

void MysteryBox::OnTriggerExit(eng::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // The button is shared, so this chest's listener must go before another chest offers itself.
  StopOffering();
  if (eng::Button* button = OpenButton(world())) button->gameObject().SetActive(false);
}

void MysteryBox::StopOffering() {
  if (openToken_ == 0) return;
  if (eng::Button* button = OpenButton(world())) button->onClick.Remove(openToken_);
  openToken_ = 0;
}

void MysteryBox::OnDestroy() { StopOffering(); }

void MysteryBox::OpenBox() {
  if (opening_) return;  // already paid for: the window is on its way or showing
  IAAController* ads = IAAController::Instance(world());
  if (!ads) return;
  eng::Ref<MysteryBox> self(this);
  ads->ShowRewardAds(
      [self] {
        MysteryBox* chest = self.Get();
        // The flag is set only when a reward arrives, so two taps can each request a video before
        // then. Checking again here keeps the second reward from starting a second window.
        if (!chest || chest->opening_) return;
        chest->opening_ = true;
        if (TriggerMotion* motion = chest->animator.Get()) motion->SetTrigger("Open");
        chest->StartRoutine(chest->ShowWindowLater());
      },
      kPlacement);
}

eng::Routine MysteryBox::ShowWindowLater() {
  co_await eng::Seconds{kWindowDelay};
  SceneUIManager* shell = SceneUI(world());
  if (IMysteryBoxWindow* window = shell ? shell->mysteryBoxUI.Get() : nullptr) {
    window->ShowFor(*this);
  }
}

}  // namespace game

SF_REGISTER(game::MysteryBox, "Game.MysteryBox", SF_BASES(eng::Component));
SF_OPERATIONS(game::MysteryBox, eng::Component, eng::op("OpenBox", &game::MysteryBox::OpenBox))
