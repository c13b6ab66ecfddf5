/*
 * Plays one round on three shared values: stopping, tryIndex and progress. SetUp resets them,
 * Update moves the cursor while stopping is false, and Stop measures the distance between cursor
 * and bar. A miss and a hit that does not yet win both go on to TryRoutine, which holds the
 * cursor, moves the bar, counts the try and explodes once the tries are used up.
 */
#include "game/ui/bomb/defuse_panel_stop_cursor.h"

#include <cmath>

#include "engine/core/named_ops.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/ui/bomb/defuse_bomb_ui.h"  // the panel's widget, read when its fields load

namespace game {

namespace {

constexpr eng::Color kUnchecked{0.5f, 0.5f, 0.5f, 1};
constexpr eng::Color kChecked{0, 1, 0, 1};

}  // namespace

void DefusePanelStopCursor::SetUp() {
  // A bar move still running from an earlier try would overwrite the position set below.
  barMove_.Kill();
  if (eng::Transform* bar = stopBar.Get()) {
    bar->SetLocalPosition({world().random().Range(-kBarRange, kBarRange), 0, 0});
  }
  if (eng::Transform* mark = cursor.Get()) mark->SetLocalPosition({-kCursorRange, kCursorY, 0});
  direction = 1;
  tryIndex = 0;
  progress = 0;
  stopping = false;
  SetButton(true);
  for (const eng::Ref<eng::Image>& box : checkBoxes) {
    if (eng::Image* picture = box.Get()) picture->SetColor(kUnchecked);
  }
}

void DefusePanelStopCursor::Update() {
  DefusePanel::Update();
  eng::Transform* mark = cursor.Get();
  if (stopping || !mark) return;
  const float x = mark->localPosition().x +
                  static_cast<float>(direction) * kCursorSpeed * eng::Time::deltaTime(world());
  mark->SetLocalPosition({x, kCursorY, mark->localPosition().z});
  // The direction is set by side, not flipped, so a cursor that overshoots to 590 keeps heading
  // back even if the next frame still finds it past the end.
  if (x >= kCursorRange) direction = -1;
  if (x <= -kCursorRange) direction = 1;
}

void DefusePanelStopCursor::Stop() {
  if (ended || stopping || tryIndex >= numberOfTry) return;
  const eng::Transform* bar = stopBar.Get();
  const eng::Transform* mark = cursor.Get();
  if (!bar || !mark) return;
  // With the bar at 100, a cursor at 209 hits (109 away) and one at 210 misses.
  if (std::fabs(bar->localPosition().x - mark->localPosition().x) < kHitWindow) {
    // A hit counts even when the list has no box for it; only the colouring is skipped.
    if (progress >= 0 && static_cast<std::size_t>(progress) < checkBoxes.size()) {
      if (eng::Image* box = checkBoxes[static_cast<std::size_t>(progress)].Get()) {
        box->SetColor(kChecked);
      }
    }
    // progress holds the hits before this one, so 3 means the fourth. Returning here skips
    // TryRoutine, so a win on the last try cannot also explode.
    if (progress == kHitsToWin - 1) {
      Succeed();
      stopping = true;
      return;
    }
    ++progress;
  }
  StartRoutine(TryRoutine());
}

eng::Routine DefusePanelStopCursor::TryRoutine() {
  stopping = true;
  SetButton(false);
  co_await eng::Seconds{kTryPause};
  stopping = false;
  SetButton(true);
  if (eng::Transform* bar = stopBar.Get()) {
    // The old tween is ended first so that two moves never pull the bar at once.
    barMove_.Kill();
    barMove_ = eng::Tween::LocalMoveX(*bar, world().random().Range(-kBarRange, kBarRange),
                                      kBarMoveSeconds);
  }
  direction = world().random().Range(0, 2) == 1 ? -1 : 1;
  ++tryIndex;
  if (tryIndex >= numberOfTry) Explode();
}

void DefusePanelStopCursor::SetButton(bool pressable) {
  if (eng::Button* button = stopButton.Get()) button->SetInteractable(pressable);
}

}  // namespace game

SF_REGISTER(game::DefusePanelStopCursor, "Game.DefusePanelStopCursor", SF_BASES(game::DefusePanel));
SF_OPERATIONS(game::DefusePanelStopCursor, game::DefusePanel,
              eng::op("Stop", &game::DefusePanelStopCursor::Stop))
