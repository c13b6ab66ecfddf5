/*
 * These tests parse key bindings from JSON text and ask the result which controls a key presses
 * and whether a key reaches the game. The sections play different parts: controls maps keys to UI
 * paths, keys holds named game actions, and dev lists developer shortcuts. Parse either returns
 * usable bindings or throws eng::DataError, whose text begins with the file name given to it. The
 * last test loads the shipped file from disk instead of inline text.
 */
#include "app/key_bindings.h"

#include <gtest/gtest.h>

#include "engine/data/data_error.h"

namespace app {
namespace {

using eng::Key;

constexpr const char* kGood = R"({
  "controls": { "Space": "HUD/Jump", "E": "HUD/Swing" },
  "keys": { "Escape": "back" },
  "dev": { "L": "debug console", "F12": "use energy" }
})";

TEST(KeyBindings, ReadsEachSection) {
  const KeyBindings b = KeyBindings::Parse(kGood, "bindings.json");
  ASSERT_EQ(b.controls().size(), 2u);
  // ControlFor gives a null pointer for a key without a control, so this is asserted before the
  // result is dereferenced.
  ASSERT_NE(b.ControlFor(Key::Space), nullptr);
  EXPECT_EQ(*b.ControlFor(Key::Space), "HUD/Jump");
  EXPECT_EQ(*b.ControlFor(Key::E), "HUD/Swing");
  EXPECT_EQ(b.ControlFor(Key::Escape), nullptr);  // a game key presses no control
  ASSERT_EQ(b.keys().size(), 1u);
  EXPECT_EQ(b.keys()[0].target, "back");
  ASSERT_EQ(b.devKeys().size(), 2u);
  // F12 may sit in either slot, so the test does not depend on the order of the entries.
  EXPECT_TRUE(b.devKeys()[0].key == Key::F12 || b.devKeys()[1].key == Key::F12);
}

// Passes takes the mode on each call, so one KeyBindings answers for both. W, RightArrow and F1
// pass in plain mode without being listed, while Space and Escape are bound in kGood. K is held
// back although no section names it, and Key::None is refused even in dev mode.
TEST(KeyBindings, DeveloperShortcutsReachTheGameOnlyInDevMode) {
  const KeyBindings b = KeyBindings::Parse(kGood, "bindings.json");
  struct Case {
    Key key;
    bool plain;
    bool dev;
  };
  const Case cases[] = {
      {Key::W, true, true},
      {Key::RightArrow, true, true},
      {Key::F1, true, true},
      {Key::Space, true, true},
      {Key::Escape, true, true},
      {Key::L, false, true},
      {Key::F12, false, true},
      {Key::K, false, true},            // a shortcut the file does not list
      {Key::LeftControl, false, true},  // the focus key of developer runs
      {Key::None, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(b.Passes(c.key, false), c.plain) << eng::KeyName(c.key);
    EXPECT_EQ(b.Passes(c.key, true), c.dev) << eng::KeyName(c.key);
  }
}

TEST(KeyBindings, AControlKeyMayPressTheButtonOfWhicheverPanelIsUp) {
  const KeyBindings b = KeyBindings::Parse(
      R"({"controls": {"Return": ["HUD/Popup/Claim", "Shell/Result/Next"], "E": "HUD/Swing"}})",
      "bindings.json");
  // A list keeps the order in which the file writes it. A plain string comes back as a list of
  // one, and an unbound key as an empty list.
  EXPECT_EQ(b.ControlsFor(Key::Return),
            (std::vector<std::string>{"HUD/Popup/Claim", "Shell/Result/Next"}));
  EXPECT_EQ(b.ControlsFor(Key::E), std::vector<std::string>{"HUD/Swing"});
  EXPECT_TRUE(b.ControlsFor(Key::Space).empty());
  EXPECT_TRUE(b.Passes(Key::Return, false));
}

// Each message is compared whole, including the section and key where the fault lies. For a key
// bound in both controls and dev, the error names the dev entry. A list of targets is accepted
// under controls only, so the same shape under keys is an error, as is an empty list.
TEST(KeyBindings, BadEntriesAreClearErrorsNamingTheFile) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"controls": {"Spacebar": "HUD/Jump"}})",
       "data/config/bindings.json: controls.Spacebar: \"Spacebar\" is not a key name"},
      {R"({"controls": {"None": "HUD/Jump"}})",
       "data/config/bindings.json: controls.None: \"None\" is not a key name"},
      {R"({"controls": {"W": "HUD/Jump"}})",
       "data/config/bindings.json: controls.W: W drives the joystick"},
      {R"({"keys": {"F1": "help"}})", "data/config/bindings.json: keys.F1: F1 shows the help"},
      {R"({"controls": {"L": "HUD/Jump"}, "dev": {"L": "console"}})",
       "data/config/bindings.json: dev.L: L is bound twice"},
      {R"({"controls": {"E": 3}})",
       "data/config/bindings.json: controls.E: expected a non-empty string, got 3"},
      {R"({"controls": {"E": ["HUD/Swing", 4]}})",
       "data/config/bindings.json: controls.E: expected non-empty strings, got 4"},
      {R"({"controls": {"E": []}})",
       "data/config/bindings.json: controls.E: expected a non-empty string, got []"},
      {R"({"keys": {"E": ["back"]}})",
       "data/config/bindings.json: keys.E: expected a non-empty string, got [\"back\"]"},
      {R"({"controls": {"E": ["HUD//Swing"]}})",
       "data/config/bindings.json: controls.E: \"HUD//Swing\" is not a control path (names "
       "joined by '/')"},
      {R"({"controls": {"E": "HUD//Swing"}})",
       "data/config/bindings.json: controls.E: \"HUD//Swing\" is not a control path (names "
       "joined by '/')"},
      {R"({"control": {}})",
       "data/config/bindings.json: unknown section \"control\" (controls, keys, dev)"},
      {R"({"dev": ["L"]})",
       "data/config/bindings.json: \"dev\" must be an object of key names, not an array"},
      {R"([])", "data/config/bindings.json: expected an object, got an array"},
  };
  for (const auto& [text, message] : cases) {
    try {
      KeyBindings::Parse(text, "data/config/bindings.json");
      // Reached only when Parse accepted the text. ADD_FAILURE records that without stopping, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted " << text;
    } catch (const eng::DataError& e) {
      // Wrapping what() in a std::string makes this compare characters; two char pointers would be
      // compared by address.
      EXPECT_EQ(std::string(e.what()), message) << text;
    }
  }
}

// The checks stay loose so that bindings can be edited freely, as long as Space presses a control,
// Escape passes outside dev mode and some developer key exists.
TEST(KeyBindings, TheShippedFileLoads) {
  const KeyBindings b =
      KeyBindings::Load(std::filesystem::path(SF_TEST_DATA_DIR) / "config" / "bindings.json");
  EXPECT_NE(b.ControlFor(Key::Space), nullptr);
  EXPECT_TRUE(b.Passes(Key::Escape, false));
  EXPECT_FALSE(b.devKeys().empty());
}

}  // namespace
}  // namespace app
