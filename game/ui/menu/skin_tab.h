#pragma once
// The skins page of the hero menu: a row of skin icons, the selected hero model shown as a 3D
// preview, its name, rarity, cards and the four stat bonuses, and buttons to wear an owned skin,
// unlock one whose cards are complete, or try a locked one for a while after a rewarded video.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/assets/skitter_skin.h"
#include "game/ui/menu/hero_prop_tab.h"

namespace game {

class SkinIcon;

class SkinTab : public HeroPropTab {
  SF_TYPE(SkinTab)

  static constexpr const char* kTryPlacement = "RW_TRY_SKIN";
  static constexpr const char* kEquipped = "Equiped Skin!";
  static constexpr const char* kNotOnGround = "Character must be standing on ground to change!";
  static constexpr const char* kRateScenario = "menu_unlock_skin";

  std::vector<eng::Ref<SkitterSkin>> skins;  // one per hero model, in model order
  std::vector<eng::Ref<SkinIcon>> skinsBtn;
  eng::TemplateRef skinPrefab;  // a SkinIcon
  eng::Ref<eng::Transform> skinIconBox;
  eng::Ref<eng::GameObject> unlockBtn;
  eng::Ref<eng::GameObject> equipBtn;
  eng::Ref<eng::GameObject> tryBtn;
  eng::Ref<eng::GameObject> usingImg;
  eng::TemplateRef messagePrefab;  // an object with a text
  eng::Ref<eng::Text> skinName;
  eng::Ref<eng::Text> cardCount;
  eng::Ref<eng::Text> health;
  eng::Ref<eng::Text> energy;
  eng::Ref<eng::Text> damage;
  eng::Ref<eng::Text> cooldown;
  eng::Ref<eng::Image> avatar;
  eng::Ref<eng::Image> avatarBg;
  std::vector<std::string> rarityBgs;
  int selectedIndex = -1;
  bool buyPressed = false;
  std::vector<eng::Ref<eng::GameObject>> messageList;

  template <class V>
  void Fields(V& v) {
    HeroPropTab::Fields(v);
    v("skins", skins);
    v("skinPrefab", skinPrefab);
    v("skinIconBox", skinIconBox);
    v("unlockBtn", unlockBtn);
    v("equipBtn", equipBtn);
    v("tryBtn", tryBtn);
    v("usingImg", usingImg);
    v("messagePrefab", messagePrefab);
    v("skinName", skinName);
    v("cardCount", cardCount);
    v("health", health);
    v("energy", energy);
    v("damage", damage);
    v("cooldown", cooldown);
    v("avatar", avatar);
    v("avatarBg", avatarBg);
    v("rarityBgs", rarityBgs);
  }

  // An index outside the entries selects nothing.
  void SelectSkin(int index);
  // The first entry wearing that skin; nothing when none does.
  void SelectSkin(const Skin* skinData);
  void EquipSkin();
  void UnlockSkin();
  void TrySkin();
  void ShowErrorMessage(const std::string& mess);

  // A float as the stat texts write it: up to seven significant digits, no trailing zeros.
  static std::string FloatText(float value);

  void Start() override;
  void OnEnable() override;
  void OnOnDisable() override;

 private:
  SkitterSkin* Entry(int index) const;
  void RefreshIcons();
  void ShowStats(const Skin& skin);

  bool started_ = false;
};

}  // namespace game
