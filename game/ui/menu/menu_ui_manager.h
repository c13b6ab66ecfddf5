#pragma once
// The hero menu's header: the worn skin's name, avatar and rarity, the player's level, health,
// energy and power, and the EXP bar, read each time the menu shows; it also puts the hero's
// menu camera on. The close button runs the close sequence on real time (the menu holds the game
// paused): the camera goes after 0.3 s, the menu 0.3 s later, and the shell then restores play.
// A hidden spot of the header counts taps; the tenth opens the developer overlay.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class PlayerManager;
class UserData;

class MenuUIManager : public eng::Component {
  SF_TYPE(MenuUIManager)

  static constexpr float kCloseStepSeconds = 0.3f;  // real time, twice
  static constexpr int kCheatTaps = 10;

  eng::Ref<eng::Text> characterName;
  eng::Ref<eng::Text> level;
  eng::Ref<eng::Text> health;
  eng::Ref<eng::Text> energy;
  eng::Ref<eng::Text> power;
  eng::Ref<eng::Image> characterAvatar;
  eng::Ref<eng::Image> characterAvatarBG;
  eng::Ref<eng::Image> expBar;  // filled
  std::vector<std::string> rarityBGs;

  template <class V>
  void Fields(V& v) {
    v("characterName", characterName);
    v("level", level);
    v("health", health);
    v("energy", energy);
    v("power", power);
    v("characterAvatar", characterAvatar);
    v("characterAvatarBG", characterAvatarBG);
    v("expBar", expBar);
    v("rarityBGs", rarityBGs);
  }

  void CloseMenu();
  void ClickCheat();
  int amountCheat() const { return amountCheat_; }
  // Whether the taps have reached the developer overlay.
  bool cheatOpened() const { return amountCheat_ >= kCheatTaps; }

  // The EXP bar's fill for this much EXP at this level of the table: full at the top level (the
  // table has no row past it) and for a level whose row asks for nothing.
  static float ExpFill(int exp, int level, const std::vector<int>& levelExp);
  // "Level 7", or "Level 20 (MAX)" at the top level.
  static std::string LevelText(int level, const std::vector<int>& levelExp);

  void OnEnable() override;

 private:
  void RefreshHeader();
  void SetMenuCamera(bool on);
  eng::Routine CloseSequence();

  int amountCheat_ = 0;
  bool closing_ = false;
};

// The world's live hero, or null.
PlayerManager* MenuPlayer(const eng::World& world);

}  // namespace game
