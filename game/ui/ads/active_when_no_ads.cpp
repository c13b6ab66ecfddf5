/*
 * Polls the no-ads flag every frame and touches the panel only when its state differs, sparing
 * repeated SetActive calls.
 */
#include "game/ui/ads/active_when_no_ads.h"

#include "game/ui/ads/constants.h"

namespace game {

void ActiveWhenNoAds::Update() {
  eng::GameObject* panel = donePanel.Get();
  if (!panel) return;
  const bool noAds = Constants::NoAds(world());
  if (panel->activeSelf() != noAds) panel->SetActive(noAds);
}

}  // namespace game

SF_REGISTER(game::ActiveWhenNoAds, "Game.ActiveWhenNoAds", SF_BASES(eng::Component));
