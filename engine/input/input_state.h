#pragma once
// What the player's hands did this frame: touches (the mouse counts as finger 0 on the desktop),
// keys, the mouse, and the virtual axes that the keyboard or a script drive (the joystick).
// The window or the script player feeds events between frames; the world calls BeginFrame at the
// start of each frame, which turns last frame's Began into Stationary and drops ended touches.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key.h"
#include "engine/math/vec2.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// A press or release of an on-screen control named by its path in the UI tree, queued by a script
// or a key binding and delivered by the UI event system.
struct UiButtonEvent {
  std::string path;
  bool down = true;
  // A key's press stands for a finger on the control: it does not reach through a panel drawn
  // over the control, as a tap there would not.
  bool byKey = false;
};

class InputState {
 public:
  // --- read side, as game code sees it during a frame ---
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const;  // index checked; out of range is a programming fault
  const std::vector<Touch>& Touches() const { return touches_; }
  bool GetKey(Key key) const { return held_[Index(key)]; }
  bool GetKeyDown(Key key) const { return down_[Index(key)]; }
  bool GetKeyUp(Key key) const { return up_[Index(key)]; }
  Vec2 MousePosition() const { return mouse_; }
  bool GetMouseButton(int button) const;
  float MouseScrollDelta() const { return scroll_; }
  // A named virtual axis pair ("move" is the joystick); nullopt when nothing drives it.
  std::optional<Vec2> VirtualAxis(std::string_view name) const;

  // --- write side, used by the window and the script player between frames ---
  void BeginFrame();
  void TouchDown(int fingerId, Vec2 position);
  void TouchMove(int fingerId, Vec2 position);
  void TouchUp(int fingerId, Vec2 position, bool canceled = false);
  void KeyDown(Key key);
  void KeyUp(Key key);
  void MouseMove(Vec2 position) { mouse_ = position; }
  void MouseButton(int button, bool down);
  void Scroll(float delta) { scroll_ += delta; }
  void SetVirtualAxis(std::string_view name, Vec2 value);
  void ClearVirtualAxis(std::string_view name);
  void QueueUiButton(std::string path, bool down, bool byKey = false) {
    uiButtons_.push_back({std::move(path), down, byKey});
  }
  // The UI event system takes the queued presses once per frame.
  std::vector<UiButtonEvent> TakeUiButtons();
  void ReleaseAll();  // focus lost: every held key, button and touch ends

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  Touch* FindTouch(int fingerId);

  std::vector<Touch> touches_;
  std::array<bool, kKeyCount> held_{};
  std::array<bool, kKeyCount> down_{};
  std::array<bool, kKeyCount> up_{};
  std::array<bool, 3> mouseHeld_{};
  Vec2 mouse_;
  float scroll_ = 0;
  std::vector<std::pair<std::string, Vec2>> axes_;
  std::vector<UiButtonEvent> uiButtons_;
};

}  // namespace eng
