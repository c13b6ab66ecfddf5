/*
 * Shows and hides a menu page together with its world-space view, and tracks in one flag whether
 * the page holds the game's pause. Both ways of opening go through ShowTab; hiding ends in
 * OnOnDisable, which undoes what opening did.
 */
#include "game/ui/menu/hero_prop_tab.h"

#include "engine/core/named_ops.h"
#include "game/foundation/scene/time_manager.h"
#include "platform/services/analytics_backend.h"
#include "platform/services/service_hub.h"
#include "sdk/core/runner/local_services.h"

namespace game {

void HeroPropTab::OpenTab() {
  quarlo::LocalServices(world()).analytics().LogEvent(kOpenEventPrefix + gameObject().name(), {});
  ShowTab();
  openFromGameplay_ = false;
}

void HeroPropTab::OpenTabFromGameplay() {
  ShowTab();
  openFromGameplay_ = true;
  if (TimeManager* time = TimeManager::instance(world())) time->pause = true;
}

void HeroPropTab::ShowTab() {
  if (eng::GameObject* view = worldSpaceUI.Get()) view->SetActive(true);
  gameObject().SetActive(true);
}

void HeroPropTab::OnOnDisable() {
  if (eng::GameObject* view = worldSpaceUI.Get()) view->SetActive(false);
  // A page opened from the menu leaves the pause as it is, because it did not set it.
  if (!openFromGameplay_) return;
  if (TimeManager* time = TimeManager::instance(world())) time->pause = false;
  openFromGameplay_ = false;
}

// OnDisable is final, so a derived page overrides OnOnDisable and must call this base version to
// keep the view and pause handling.
void HeroPropTab::OnDisable() { OnOnDisable(); }

}  // namespace game

SF_REGISTER(game::HeroPropTab, "Game.HeroPropTab", SF_BASES(eng::Component));
SF_OPERATIONS(game::HeroPropTab, eng::Component, eng::op("OpenTab", &game::HeroPropTab::OpenTab),
              eng::op("OpenTabFromGameplay", &game::HeroPropTab::OpenTabFromGameplay),
              eng::op("HideTab", &game::HeroPropTab::HideTab))
