#pragma once
// The desktop's keys: which key presses which on-screen control, which keys the game reads as
// they are, and which only reach it in developer mode. Read from data/config/bindings.json:
//
//   {
//     "controls": { "Space": "HUD/Jump" },        key -> the control's path in the UI tree, or a
//                                                 list of paths of panels never shown together
//     "keys":     { "Escape": "back" },           keys the game reads itself -> what they do
//     "dev":      { "L": "debug console" }        developer shortcuts, only with --dev
//   }
//
// Keys are spelled as eng::KeyName spells them. WASD and the arrows always drive the joystick and
// F1 always shows the help, so none of them may be bound. A key may appear once in the file.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key.h"

namespace app {

struct KeyBinding {
  eng::Key key = eng::Key::None;
  std::string target;  // the control's path, or what the key does
};

class KeyBindings {
 public:
  static constexpr eng::Key kHelpKey = eng::Key::F1;

  // Throws eng::DataError naming the file (display) and the entry at fault.
  static KeyBindings Parse(const std::string& text, const std::string& display);
  static KeyBindings Load(const std::filesystem::path& file);
  // Load, and every control must be an object of one of the scenes under dataDir: a key bound
  // to nothing would do nothing without a word.
  static KeyBindings LoadForScenes(const std::filesystem::path& file,
                                   const std::filesystem::path& dataDir);

  const std::vector<KeyBinding>& controls() const { return controls_; }
  const std::vector<KeyBinding>& keys() const { return keys_; }
  const std::vector<KeyBinding>& devKeys() const { return dev_; }

  // The (first) control path a key presses; null when it presses none.
  const std::string* ControlFor(eng::Key key) const;
  // Every control path a key presses, in file order; the hidden ones take no press.
  std::vector<std::string> ControlsFor(eng::Key key) const;
  // Whether the game may see this key: the movement keys, F1, the keys of "controls" and "keys";
  // in dev mode every key at all, since the game's developer shortcuts are plain keys.
  bool Passes(eng::Key key, bool devMode) const;

 private:
  static KeyBindings FromJson(const nlohmann::json& root, const std::string& display);

  std::vector<KeyBinding> controls_;
  std::vector<KeyBinding> keys_;
  std::vector<KeyBinding> dev_;
};

// W, A, S, D and the four arrows.
bool IsMovementKey(eng::Key key);

}  // namespace app
