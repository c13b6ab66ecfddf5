/*
 * Turns scripted presses and touches into input the world reads at the start of a frame. Each call
 * queues one action in a feed and runs the step callback; the hook installed on the world's event
 * polling then drains the feed into the input state. Presses by path and touches by point share
 * this route, so calls play out in the order they are made. Clicks, holds, taps and drags are
 * sequences of those single steps.
 */
#include "engine/ui/ui_test_driver.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

struct UiTestDriver::Feed {
  std::vector<std::function<void(World&)>> pending;
};

UiTestDriver::UiTestDriver(World& world, std::function<void()> step)
    : world_(world), step_(std::move(step)), feed_(std::make_shared<Feed>()) {
  std::function<void(World&)> previous = std::move(world_.pollEvents);
  world_.pollEvents = [feed = feed_, previous = std::move(previous)](World& w) {
    if (previous) previous(w);
    // The queue is swapped out first, so an action that queues another leaves it for the next
    // frame and cannot disturb this loop.
    std::vector<std::function<void(World&)>> due;
    due.swap(feed->pending);
    for (auto& action : due) action(w);
  };
}

void UiTestDriver::Next(std::function<void(World&)> action) {
  feed_->pending.push_back(std::move(action));
  step_();
}

void UiTestDriver::PressDown(std::string_view path) {
  Next([p = std::string(path)](World& w) { w.input().QueueUiButton(p, true); });
}

void UiTestDriver::PressUp(std::string_view path) {
  Next([p = std::string(path)](World& w) { w.input().QueueUiButton(p, false); });
}

bool UiTestDriver::Click(std::string_view path) {
  const GameObject* control = Find(path);
  // Read before the press, because the frames that follow may change or remove the control.
  const bool reachable = control && UiSystem::Of(world_).Reachable(*control);
  PressDown(path);
  PressUp(path);
  return reachable;
}

// The press takes a frame of its own: with frames = 3 the release comes four steps after it, and
// zero or less releases on the next step.
void UiTestDriver::Hold(std::string_view path, int frames) {
  PressDown(path);
  for (int i = 0; i < frames; ++i) step_();
  PressUp(path);
}

void UiTestDriver::TouchDown(Vec2 point, int finger) {
  Next([=](World& w) { w.input().TouchDown(finger, point); });
}

void UiTestDriver::TouchMove(Vec2 point, int finger) {
  Next([=](World& w) { w.input().TouchMove(finger, point); });
}

void UiTestDriver::TouchUp(Vec2 point, int finger) {
  Next([=](World& w) { w.input().TouchUp(finger, point); });
}

void UiTestDriver::Tap(Vec2 point, int finger) {
  TouchDown(point, finger);
  TouchUp(point, finger);
}

void UiTestDriver::Drag(Vec2 from, Vec2 to, int steps, int finger) {
  TouchDown(from, finger);
  const int n = steps < 1 ? 1 : steps;
  for (int i = 1; i <= n; ++i) {
    // From x = 200 to 320 in 6 steps, the moves land on 220, 240 and so on up to exactly 320.
    TouchMove(Vec2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(n)), finger);
  }
  TouchUp(to, finger);
}

GameObject* UiTestDriver::Find(std::string_view path) const {
  return UiSystem::Of(world_).FindControl(path);
}

Vec2 UiTestDriver::CenterOf(std::string_view path) const {
  const GameObject* control = Find(path);
  if (!control) throw std::invalid_argument("no UI control at \"" + std::string(path) + "\"");
  if (const RectTransform* rect = control->GetComponent<RectTransform>()) {
    return rect->ScreenCenter();
  }
  const Vec3 p = control->transform().position();
  return {p.x, p.y};
}

}  // namespace eng
