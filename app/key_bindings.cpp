/*
 * Reads the key bindings from JSON and answers which controls a key presses and whether the game
 * may see it. Parse and Load both end in FromJson, which passes each section through ReadSection;
 * LoadForScenes goes on to check the controls against the scenes. Each check that fails throws
 * through Fail, so a caller gets either a complete set of bindings or an exception. The lookups
 * search the three lists from front to back.
 */
#include "app/key_bindings.h"

#include <algorithm>
#include <set>

#include "engine/data/data_error.h"
#include "engine/data/json_file.h"
#include "engine/data/json_scenes.h"

namespace app {

namespace {

using eng::Key;

// Never returns, so the code after a failed check can rely on what was checked.
[[noreturn]] void Fail(const std::string& display, const std::string& message) {
  throw eng::DataError(display + ": " + message);
}

// Gives the first binding of the key, or null. The pointer refers into the list and is good only
// while the list stays unchanged.
const KeyBinding* Find(const std::vector<KeyBinding>& list, Key key) {
  const auto it =
      std::find_if(list.begin(), list.end(), [key](const KeyBinding& b) { return b.key == key; });
  return it == list.end() ? nullptr : &*it;
}

// Appends one section's bindings to out. sofar holds the sections already finished, so a key can
// be checked against those and against out.
void ReadSection(const nlohmann::json& root, const char* section, const std::string& display,
                 std::vector<KeyBinding>& out, const KeyBindings& sofar) {
  const auto it = root.find(section);
  // A section may be left out, which leaves its list empty.
  if (it == root.end()) return;
  if (!it->is_object()) {
    Fail(display, std::string("\"") + section + "\" must be an object of key names, not " +
                      eng::JsonKind(*it));
  }
  for (const auto& [name, value] : it->items()) {
    const std::string where = std::string(section) + "." + name;
    const std::optional<Key> key = eng::KeyFromName(name);
    if (!key || *key == Key::None) Fail(display, where + ": \"" + name + "\" is not a key name");
    if (IsMovementKey(*key)) Fail(display, where + ": " + name + " drives the joystick");
    if (*key == KeyBindings::kHelpKey) Fail(display, where + ": " + name + " shows the help");
    // Done once per entry, before anything is added for it, so the paths of a list can share a key
    // without counting as bound twice.
    if (Find(sofar.controls(), *key) || Find(sofar.keys(), *key) || Find(sofar.devKeys(), *key) ||
        Find(out, *key)) {
      Fail(display, where + ": " + name + " is bound twice");
    }
    // A control key may press one of several controls that are never shown together (each
    // panel's own button): a list of paths, of which the one on screen takes the press.
    if (value.is_array() && std::string(section) == "controls" && !value.empty()) {
      for (const auto& path : value) {
        if (!path.is_string() || path.get<std::string>().empty()) {
          Fail(display, where + ": expected non-empty strings, got " + eng::DescribeJson(path));
        }
        // One binding per path, all with the same key. Their order is kept, which makes the first
        // path the one ControlFor returns.
        out.push_back({*key, path.get<std::string>()});
      }
      continue;
    }
    // An empty list, or a list outside "controls", was not taken above and is refused here as not
    // being a string.
    if (!value.is_string() || value.get<std::string>().empty()) {
      Fail(display, where + ": expected a non-empty string, got " + eng::DescribeJson(value));
    }
    out.push_back({*key, value.get<std::string>()});
  }
}

}  // namespace

bool IsMovementKey(Key key) {
  switch (key) {
    case Key::W:
    case Key::A:
    case Key::S:
    case Key::D:
    case Key::UpArrow:
    case Key::DownArrow:
    case Key::LeftArrow:
    case Key::RightArrow:
      return true;
    default:
      return false;
  }
}

KeyBindings KeyBindings::Parse(const std::string& text, const std::string& display) {
  return FromJson(eng::ParseJson(text, display), display);
}

KeyBindings KeyBindings::Load(const std::filesystem::path& file) {
  return FromJson(eng::ReadJsonFile(file, file.string()), file.string());
}

KeyBindings KeyBindings::LoadForScenes(const std::filesystem::path& file,
                                       const std::filesystem::path& dataDir) {
  KeyBindings b = Load(file);
  // Only controls name scene objects; the targets of the other two sections say what a key does
  // and have nothing to be checked against.
  const std::set<std::string> objects = eng::SceneObjectPaths(dataDir);
  for (const KeyBinding& c : b.controls_) {
    if (objects.count(c.target) == 0) {
      Fail(file.string(), "controls." + std::string(eng::KeyName(c.key)) +
                              ": no scene has a control \"" + c.target + "\"");
    }
  }
  return b;
}

KeyBindings KeyBindings::FromJson(const nlohmann::json& root, const std::string& display) {
  if (!root.is_object())
    Fail(display, std::string("expected an object, got ") + eng::JsonKind(root));
  // Without this a misspelt section such as "control" would be passed over and its keys would
  // quietly do nothing.
  for (const auto& [name, value] : root.items()) {
    (void)value;
    if (name != "controls" && name != "keys" && name != "dev") {
      Fail(display, "unknown section \"" + name + "\" (controls, keys, dev)");
    }
  }
  KeyBindings b;
  // Each section is checked against those read before it, so a key bound twice is caught
  // whichever sections it sits in.
  std::vector<KeyBinding> controls, keys, dev;
  ReadSection(root, "controls", display, controls, b);
  b.controls_ = std::move(controls);
  ReadSection(root, "keys", display, keys, b);
  b.keys_ = std::move(keys);
  ReadSection(root, "dev", display, dev, b);
  b.dev_ = std::move(dev);
  for (const KeyBinding& c : b.controls_) {
    // front and back need a non-empty string, which ReadSection has made sure of. "/HUD", "HUD/"
    // and "HUD//Jump" all fail here, as each has an empty name in it.
    if (c.target.front() == '/' || c.target.back() == '/' ||
        c.target.find("//") != std::string::npos) {
      Fail(display, "controls." + std::string(eng::KeyName(c.key)) + ": \"" + c.target +
                        "\" is not a control path (names joined by '/')");
    }
  }
  return b;
}

// The pointer refers into this object's own list, so it must not outlive the object.
const std::string* KeyBindings::ControlFor(Key key) const {
  const KeyBinding* b = Find(controls_, key);
  return b ? &b->target : nullptr;
}

std::vector<std::string> KeyBindings::ControlsFor(Key key) const {
  std::vector<std::string> paths;
  for (const KeyBinding& c : controls_)
    if (c.key == key) paths.push_back(c.target);
  return paths;
}

// None is refused before developer mode is considered. Keys of the "dev" section are not searched,
// so outside developer mode they are held back.
bool KeyBindings::Passes(Key key, bool devMode) const {
  if (key == Key::None) return false;
  if (devMode || IsMovementKey(key) || key == kHelpKey) return true;
  return Find(controls_, key) || Find(keys_, key);
}

}  // namespace app
