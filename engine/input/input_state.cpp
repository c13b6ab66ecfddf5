/*
 * Folds input events into state that game code can poll. Events change touches_, held_ and the
 * other fields at once, and also record edges (down_, up_, touch phases, scroll) that last until
 * the next BeginFrame wipes them. Held keys, held mouse buttons and virtual axes outlive the
 * frame, while queued UI events wait until TakeUiButtons collects them.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

const Touch& InputState::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) {
    throw std::out_of_range("InputState::GetTouch: index " + std::to_string(index) +
                            " outside 0.." + std::to_string(TouchCount()));
  }
  return touches_[static_cast<std::size_t>(index)];
}

// A button outside the tracked three reads as not held, where GetTouch throws for a bad index.
bool InputState::GetMouseButton(int button) const {
  return button >= 0 && button < static_cast<int>(mouseHeld_.size()) &&
         mouseHeld_[static_cast<std::size_t>(button)];
}

std::optional<Vec2> InputState::VirtualAxis(std::string_view name) const {
  for (const auto& [axisName, value] : axes_) {
    if (axisName == name) return value;
  }
  return std::nullopt;
}

void InputState::BeginFrame() {
  // Touches that ended last frame were visible for exactly one frame; drop them now.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2{};
  }
  down_.fill(false);
  up_.fill(false);
  scroll_ = 0;
}

// Finished touches are skipped, so a finger that lifts and lands again within one frame gets a
// second entry beside its ended one. The pointer is good only until touches_ is next changed.
Touch* InputState::FindTouch(int fingerId) {
  for (Touch& t : touches_) {
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
      return &t;
    }
  }
  return nullptr;
}

void InputState::TouchDown(int fingerId, Vec2 position) {
  if (Touch* t = FindTouch(fingerId)) {
    // A second down for a finger that never lifted: treat it as a move.
    TouchMove(t->fingerId, position);
    return;
  }
  touches_.push_back(Touch{fingerId, position, Vec2{}, TouchPhase::Began});
}

void InputState::TouchMove(int fingerId, Vec2 position) {
  Touch* t = FindTouch(fingerId);
  if (!t) return;
  // Moves add up within a frame: from x 10 to 14 and then to 20 leaves a delta of 10.
  t->deltaPosition = t->deltaPosition + (position - t->position);
  t->position = position;
  // Began is kept, so a finger that lands and moves in the same frame is still seen as a new
  // touch.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void InputState::TouchUp(int fingerId, Vec2 position, bool canceled) {
  Touch* t = FindTouch(fingerId);
  if (!t) return;
  t->deltaPosition = t->deltaPosition + (position - t->position);
  t->position = position;
  t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void InputState::KeyDown(Key key) {
  // Only a change from up to down counts, so repeated key-down events raise no new edge. A press
  // and release within one frame leaves both down_ and up_ set, with held_ false.
  if (!held_[Index(key)]) down_[Index(key)] = true;
  held_[Index(key)] = true;
}

void InputState::KeyUp(Key key) {
  if (held_[Index(key)]) up_[Index(key)] = true;
  held_[Index(key)] = false;
}

void InputState::MouseButton(int button, bool down) {
  if (button >= 0 && button < static_cast<int>(mouseHeld_.size())) {
    mouseHeld_[static_cast<std::size_t>(button)] = down;
  }
}

// Names stay unique because an existing entry is overwritten, so VirtualAxis can stop at its first
// match.
void InputState::SetVirtualAxis(std::string_view name, Vec2 value) {
  for (auto& [axisName, axisValue] : axes_) {
    if (axisName == name) {
      axisValue = value;
      return;
    }
  }
  axes_.emplace_back(std::string(name), value);
}

void InputState::ClearVirtualAxis(std::string_view name) {
  std::erase_if(axes_, [&](const auto& axis) { return axis.first == name; });
}

std::vector<UiButtonEvent> InputState::TakeUiButtons() {
  std::vector<UiButtonEvent> taken;
  // The swap empties the queue before the caller handles the batch; anything queued meanwhile
  // waits for the next call.
  taken.swap(uiButtons_);
  return taken;
}

void InputState::ReleaseAll() {
  for (std::size_t i = 0; i < held_.size(); ++i) {
    // The release edge has to be read from held_ before the next line clears it.
    if (held_[i]) up_[i] = true;
    held_[i] = false;
  }
  mouseHeld_.fill(false);
  for (Touch& t : touches_) {
    if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
  }
}

}  // namespace eng
