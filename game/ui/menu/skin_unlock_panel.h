#pragma once
// The free skin panel the shell opens: its title, then the first skin not yet owned filling in
// on its silhouette; two seconds after it opens the skin is the player's, and a button offers to
// wear it. With every skin owned it asks the shell to close it at once.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class SkitterSkin;

struct SkinFill {
  eng::Ref<SkitterSkin> skinData;
  std::string skin;  // the silhouette
  std::string bg;

  template <class V>
  void Fields(V& v) {
    v("skinData", skinData);
    v("skin", skin);
    v("bg", bg);
  }
};

// The silhouette of a skin, filling toward its target on real time.
class SkinPreviewBox : public eng::Component {
  SF_TYPE(SkinPreviewBox)

  static constexpr float kFillRate = 5;

  eng::Ref<eng::Image> skinImg;  // filled
  eng::Ref<eng::Image> skinBg;
  std::vector<SkinFill> skins;  // in hero-model order
  float targetAmount = 0;
  int selectedIndex = 0;

  template <class V>
  void Fields(V& v) {
    v("skinImg", skinImg);
    v("skinBg", skinBg);
    v("skins", skins);
  }

  // An index outside the list changes nothing.
  void SetSkin(int skinIndex);
  void SetAmount(float amount) { targetAmount = amount; }
  SkitterSkin* GetCurrentSkin() const;
  float fill() const;

  void OnEnable() override;
  void Update() override;
};

class SkinUnlockPanel : public eng::Component {
  SF_TYPE(SkinUnlockPanel)

  static constexpr float kUnlockAfter = 2;  // real seconds
  static constexpr float kTitleSeconds = 1;

  eng::Ref<eng::GameObject> title;
  eng::Ref<eng::GameObject> panel;
  eng::Ref<eng::GameObject> adBtn;
  eng::Ref<eng::GameObject> doneBtn;
  eng::Ref<eng::GameObject> equip;
  eng::Ref<SkinPreviewBox> previewBox;
  eng::Ref<eng::Text> progress;
  eng::Ref<eng::Image> missionIcon;

  template <class V>
  void Fields(V& v) {
    v("title", title);
    v("panel", panel);
    v("adBtn", adBtn);
    v("doneBtn", doneBtn);
    v("equip", equip);
    v("previewBox", previewBox);
    v("progress", progress);
    v("missionIcon", missionIcon);
  }

  void EquipSkin();
  void AddProgressAD() {}
  void AddProgress(int amount);
  void OnSkinProgressComplete();
  void DisableTitle();

  void OnEnable() override;
  void Update() override;

 private:
  eng::Routine UnlockLater();
  eng::Routine TitleLater();
  bool unlocked_ = false;  // the panel's one grant of this showing is made
};

}  // namespace game
