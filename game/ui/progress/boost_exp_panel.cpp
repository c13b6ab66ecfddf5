/*
 * Shows the boost's countdown and starts the boost after a video. The panel keeps no time of its
 * own: the video's callback gives UserData the multiplier and duration, and Update reads the state
 * and the remaining time back from it each frame.
 */
#include "game/ui/progress/boost_exp_panel.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/core/transform.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/ui/rewarded_video.h"

namespace game {

std::string BoostExpPanel::Countdown(float secondsLeft) {
  // Whole seconds, never below zero, and within int range whatever the timer holds.
  const float whole = std::isfinite(secondsLeft) ? std::floor(secondsLeft) : 0.0f;
  // 2147483520 is the largest float that fits in an int, so the limit is tested before the cast,
  // which is undefined for a value out of range.
  const int left = whole <= 0               ? 0
                   : whole >= 2147483520.0f ? std::numeric_limits<int>::max()
                                            : static_cast<int>(whole);
  char out[32];
  // 75.9 seconds reads "01:15". Minutes do not roll over into hours, so 3600 reads "60:00".
  std::snprintf(out, sizeof out, "%02d:%02d", left / 60, left % 60);
  return out;
}

void BoostExpPanel::Update() {
  eng::Text* text = timer.Get();
  eng::Transform* parent = text ? text->transform().parent() : nullptr;
  if (!parent) return;
  const UserData* user = SceneUserData(world());
  const bool boosting = user && user->isBoostingExp;
  parent->gameObject().SetActive(boosting);
  if (boosting) text->SetText(Countdown(user->boostExpTimer()));
}

void BoostExpPanel::BoostExp() {
  // The callback holds the world and not the panel, so the boost is still granted if the panel is
  // gone when the video ends. The world has to outlive the callback.
  ShowRewardedVideo(world(), kPlacement, [&world = world()] {
    if (UserData* user = SceneUserData(world)) user->BoostEXP(kMultiplier, kSeconds);
  });
}

}  // namespace game

SF_REGISTER(game::BoostExpPanel, "Game.BoostExpPanel", SF_BASES(eng::Component));
SF_OPERATIONS(game::BoostExpPanel, eng::Component,
              eng::op("BoostExp", &game::BoostExpPanel::BoostExp))
