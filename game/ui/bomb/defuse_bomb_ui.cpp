/*
 * Links a bomb mission to the minigame panels. Enabling aims the navigator, the late update shows
 * the button by distance, and the button opens a panel that answers through DefuseSuccess or
 * DefuseFailed. SetMission has to come before the widget is enabled, because the navigator takes
 * its target only then.
 */
#include "game/ui/bomb/defuse_bomb_ui.h"

#include "engine/core/named_ops.h"
#include "engine/core/world.h"

namespace game {

void DefuseBombUI::OnEnable() { ShowNavigator(true); }

void DefuseBombUI::OnDisable() {
  ShowNavigator(false);
  for (const eng::Ref<DefusePanel>& ref : defusePanels) {
    if (DefusePanel* panel = ref.Get(); panel && panel->gameObject().activeSelf()) {
      panel->gameObject().SetActive(false);
    }
  }
}

void DefuseBombUI::ShowNavigator(bool on) {
  INavigator* navigator = navigation.Get();
  if (!navigator) return;
  DefuseBombMission* target = on ? bomb.Get() : nullptr;
  navigator->SetTarget(target ? &target->transform() : nullptr);
  // Without a bomb there is nothing to point at, so the navigator stays hidden even when asked to
  // show.
  navigation.component()->gameObject().SetActive(on && target);
}

void DefuseBombUI::LateUpdate() {
  const DefuseBombMission* mission = bomb.Get();
  const bool near = mission && mission->FlatPlayerDistance() <= kDefuseDistance;
  // Switches the button only on a change; with no mission, near is false and the button goes.
  if (eng::GameObject* button = defuseBtn.Get(); button && button->activeSelf() != near) {
    button->SetActive(near);
  }
}

DefusePanel* DefuseBombUI::OpenPanel() const {
  for (const eng::Ref<DefusePanel>& ref : defusePanels) {
    DefusePanel* panel = ref.Get();
    if (panel && panel->gameObject().activeSelf()) return panel;
  }
  return nullptr;
}

void DefuseBombUI::OpenDefusePanel() {
  DefuseBombMission* mission = bomb.Get();
  if (!mission || defusePanels.empty() || OpenPanel()) return;
  const int pick = world().random().Range(0, static_cast<int>(defusePanels.size()));
  DefusePanel* panel = defusePanels[static_cast<std::size_t>(pick)].Get();
  if (!panel) return;
  // Set before the panel is switched on, since its OnEnable already reads the bomb's clock.
  panel->mission = mission;
  panel->gameObject().SetActive(true);
  mission->DefusePanelOpened();
}

void DefuseBombUI::DefuseSuccess() {
  if (DefuseBombMission* mission = bomb.Get()) mission->OnDefuseSuccess();
  // Forgotten once judged, so that a later showing cannot aim at the finished bomb; SetMission
  // must supply the next one.
  bomb.Reset();
  gameObject().SetActive(false);
}

void DefuseBombUI::DefuseFailed() {
  if (DefuseBombMission* mission = bomb.Get()) mission->OnDefuseFailed();
  bomb.Reset();
  gameObject().SetActive(false);
}

}  // namespace game

SF_REGISTER(game::DefuseBombUI, "Game.DefuseBombUI", SF_BASES(eng::Component));
SF_OPERATIONS(game::DefuseBombUI, eng::Component,
              eng::op("OpenDefusePanel", &game::DefuseBombUI::OpenDefusePanel))
