// The data check refuses a gunman who could never shoot, with one line saying why; melee kinds
// need no gun.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/data/assets.h"
#include "engine/data/data_lint.h"
#include "engine/data/templates.h"
#include "tests/support/temp_data_dir.h"

namespace game {
namespace {

// Writes a small game to a temporary directory and runs the data check on all of it. Each case
// overwrites the same Gunman template, so one case's mob is gone when the next is checked.
class ArmedMobCheckTest : public ::testing::Test {
 protected:
  // The Shot template gives the guns' projectilePrefab something to refer to, so that a working
  // gun brings no error of its own.
  ArmedMobCheckTest() {
    dir_.WriteEmptyGame();
    dir_.Write("templates/Shot.json", R"({"components": [{"type": "Game.Projectiles"}]})");
  }
  void TearDown() override {}

  // A member of the given kind whose rack holds `models` (JSON objects, in kind order).
  void WriteMob(const std::string& kind, const std::string& models, bool skin = true) {
    // Lists a reference for each id found in the models' text, always from m0 to m3. With hand,
    // club and pistol given, the rack holds m0, m1, m2, so a reference's place is its kind's
    // number. Racks must be filled from m0 up, as a gap would move the later models down one
    // place.
    std::string refs;
    for (const char* id : {"m0", "m1", "m2", "m3"}) {
      if (models.find(std::string("\"") + id + "\"") == std::string::npos) continue;
      if (!refs.empty()) refs += ", ";
      refs += std::string(R"({"object": ")") + id + "\"}";
    }
    // Without the skin its whole entry goes, comma included, so the template stays valid JSON.
    dir_.Write(
        "templates/Gunman.json", R"({"name": "Gunman", "id": "mob", "components": [
        {"type": "Eng.Animator"},)" +
                                     std::string(skin ? R"({"type": "Game.NormalMobSkin"},)" : "") +
                                     R"({"type": "Game.Shooter"},
        {"type": "Game.EnemyFlexible", "fields": {"weaponType": ")" +
                                     kind + R"(",
          "weaponSetter": {"component": "rack"}, "shooter": {"component": "mob",
          "type": "Game.Shooter"}}}],
      "children": [{"name": "Rack", "id": "rack", "components": [
        {"type": "Game.WeaponSetter", "fields": {"weapons": [)" +
                                     refs + R"(]}}],
        "children": [)" + models + "]}]}");
  }

  eng::test::TempDataDir dir_;
};

// The ids are the ones WriteMob looks for, and their digits follow the order of the weapon kinds.
constexpr const char* kHand = R"({"name": "Hand", "id": "m0"})";
constexpr const char* kClub = R"({"name": "Club", "id": "m1"})";
constexpr const char* kGoodPistol = R"({"name": "Pistol", "id": "m2", "components": [
    {"type": "Game.Weapon", "fields": {"guntip": {"object": "tip"},
     "projectilePrefab": {"template": "Shot"}}}], "children": [{"name": "Tip", "id": "tip"}]})";
// A model alone, with no Game.Weapon on it.
constexpr const char* kBarePistol = R"({"name": "Pistol", "id": "m2"})";
// This one has the Game.Weapon and its bullet, but no guntip, so a shot would have nowhere to
// start.
constexpr const char* kTiplessPistol = R"({"name": "Pistol", "id": "m2", "components": [
    {"type": "Game.Weapon", "fields": {"projectilePrefab": {"template": "Shot"}}}]})";

TEST_F(ArmedMobCheckTest, AGunKindWithoutAWorkingGunIsOneErrorNamingWhatIsMissing) {
  const std::string start = "template \"Gunman\": Game.EnemyFlexible of 'Gunman', weaponType ";
  struct Case {
    const char* kind;
    std::string models;
    bool skin;
    std::vector<std::string> errors;
  };
  // Ends in a comma, so a third model has to follow it.
  const std::string three = std::string(kHand) + ", " + kClub + ", ";
  // Each failing row breaks one link between the mob and a usable gun: the rack's entry, the
  // weapon on the model, the tip of the weapon, or the skin that holds it. Entries count from 0,
  // so a rack of three models has no entry 3 for the rifle.
  const std::vector<Case> cases = {
      {"Pistol", three + kGoodPistol, true, {}},
      {"Pistol",
       three + kBarePistol,
       true,
       {start + "Pistol: the weapon model 'Pistol' carries no Game.Weapon"}},
      {"Pistol",
       three + kTiplessPistol,
       true,
       {start + "Pistol: the Game.Weapon of 'Pistol' has no \"guntip\""}},
      {"Rifle",
       three + kGoodPistol,
       true,
       {start + "Rifle: its weapon rack has no model for this kind (field \"weapons\", entry 3)"}},
      {"Pistol",
       three + kGoodPistol,
       false,
       {start + "Pistol: its body carries no Game.NormalMobSkin to hold the gun"}},
      // Melee kinds hold no gun, so a rack without one is fine for them.
      {"Club", three + kBarePistol, true, {}},
      {"Hand", std::string(kHand), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.models);
    WriteMob(c.kind, c.models, c.skin);
    // The full list is compared, so a second error about the same gap fails the case, and an empty
    // list asks for no errors at all.
    EXPECT_EQ(eng::LintData(dir_.path()).errors, c.errors);
    TearDown();
  }
}

}  // namespace
}  // namespace game
