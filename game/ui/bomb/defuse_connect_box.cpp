/*
 * Runs one needle from spin to verdict. OnEnable starts Spin, which turns the dial every frame
 * until OnStopClicked halts it; a hit starts Fill, which reports to the panel when the connector
 * is full, while a miss is reported at once. Both routines count unscaled time, so slow motion
 * does not change their pace.
 */
#include "game/ui/bomb/defuse_connect_box.h"

#include <algorithm>
#include <cmath>

#include "engine/core/named_ops.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/ui/bomb/defuse_panel_connect.h"

namespace game {

namespace {

// Brings an angle into one turn: 370 becomes 10. fmod keeps the sign of its input, so -30 needs a
// turn added and becomes 330.
float Wrapped(float degrees) {
  if (!std::isfinite(degrees)) return 0;
  const float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

}  // namespace

bool DefuseConnectBox::InWindow(float degrees) {
  // Tested here because Wrapped turns a non-finite angle into 0, which would count as a hit.
  if (!std::isfinite(degrees)) return false;
  const float a = Wrapped(degrees);
  // The window straddles 0, hence two tests: 350 and 10 are hits, 20 and 340 are not.
  return a < kWindow || a > 360.0f - kWindow;
}

eng::Color DefuseConnectBox::HueColor(float hue) {
  const float h = Wrapped(hue * 360.0f) / 60.0f;  // sextant of the colour wheel
  // The channel that rises or falls within the sextant: hue 0.25 is 90 degrees, h is 1.5 and x is
  // 0.5, giving {0.5, 1, 0}.
  const float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
  switch (static_cast<int>(h)) {
    case 0:
      return {1, x, 0, 1};
    case 1:
      return {x, 1, 0, 1};
    case 2:
      return {0, 1, x, 1};
    case 3:
      return {0, x, 1, 1};
    case 4:
      return {x, 0, 1, 1};
    default:
      return {1, 0, x, 1};
  }
}

void DefuseConnectBox::SetAngle(float degrees) {
  angle_ = Wrapped(degrees);
  if (eng::Transform* dial = rotator.Get()) dial->SetLocalEulerAngles({0, 0, angle_});
}

void DefuseConnectBox::OnEnable() {
  spin_ = StartRoutine(Spin());
  success = false;
  stopped = false;
  const eng::Color colour = HueColor(world().random().Range(0.0f, 1.0f));
  if (eng::Image* filler = progressFiller.Get()) {
    filler->SetColor(colour);
    filler->SetFillAmount(0);
  }
  if (eng::Image* ring = circle.Get()) ring->SetColor(colour);
}

eng::Routine DefuseConnectBox::Spin() {
  SetAngle(world().random().Range(0.0f, 360.0f));
  speed_ = world().random().Range(kMinSpeed, kMaxSpeed);
  while (true) {
    co_await eng::NextFrame{};
    SetAngle(angle_ + speed_ * eng::Time::unscaledDeltaTime(world()));
  }
}

void DefuseConnectBox::OnStopClicked() {
  DefusePanelConnect* owner = panel.Get();
  // Each needle takes one stop, and none while the panel is restarting or its attempt has ended.
  if (stopped || (owner && (owner->ended || owner->restarting()))) return;
  stopped = true;
  StopRoutine(spin_);
  if (InWindow(angle_)) {
    SetAngle(0);
    StartRoutine(Fill());
  } else if (owner) {
    owner->OnBoxFailure();
  }
}

eng::Routine DefuseConnectBox::Fill() {
  if (eng::Image* line = connector.Get()) line->SetSprite(connectorDone);
  eng::Image* filler = progressFiller.Get();
  float fill = filler ? filler->fillAmount() : 0.0f;
  while (true) {
    // Tested ahead of the wait, so success is reported in the same frame that fills the bar.
    if (fill >= 1) {
      success = true;
      if (DefusePanelConnect* owner = panel.Get()) owner->OnBoxSuccess();
      co_return;
    }
    co_await eng::NextFrame{};
    // kFillStep for every physics step's length of real time, whatever the frame rate.
    const float step = eng::Time::fixedDeltaTime(world());
    // With a 0.02 s physics step, a 0.04 s frame adds 0.02, and a full bar takes 2 s. A step of
    // zero adds kFillStep per frame instead of dividing by it.
    fill = std::min(
        1.0f,
        fill + (step > 0 ? kFillStep * eng::Time::unscaledDeltaTime(world()) / step : kFillStep));
    if (eng::Image* bar = progressFiller.Get()) bar->SetFillAmount(fill);
  }
}

}  // namespace game

SF_REGISTER(game::DefuseConnectBox, "Game.DefuseConnectBox", SF_BASES(eng::Component));
SF_OPERATIONS(game::DefuseConnectBox, eng::Component,
              eng::op("OnStopClicked", &game::DefuseConnectBox::OnStopClicked))
