/*
 * Queues the marking of the first launch only while the stored flag is 0. The queued name must
 * match the operation registered below.
 */
#include "game/foundation/components/intro_hand_over.h"

#include "engine/core/named_ops.h"
#include "engine/prefs/prefs.h"

namespace game {

void IntroHandOver::Start() {
  if (eng::Prefs::GetInt("FirstTime", 0) == 0) Invoke("ShowSwingTutorial", kDelaySeconds);
}

void IntroHandOver::ShowSwingTutorial() { eng::Prefs::SetInt("FirstTime", 1); }

}  // namespace game

SF_REGISTER(game::IntroHandOver, "Game.IntroHandOver", SF_BASES(eng::Component));
SF_OPERATIONS(game::IntroHandOver, eng::Component,
              eng::op("ShowSwingTutorial", &game::IntroHandOver::ShowSwingTutorial))
