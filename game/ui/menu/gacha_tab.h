#pragma once
// The gacha page of the hero menu. A pull draws from a weighted pool; two pity counters force an
// epic entry on the tenth draw without one and a legendary on the fiftieth. Three pulls a day are
// free for a rewarded video each; others cost 100 cash a draw.
//
// Everything a pull gives is settled when it is paid for: every draw is made, the counters are
// stored and the rewards granted at once, so leaving the page or quitting during the cube's show
// loses nothing. The show only reveals: the cube opens, and 2.5 s later (real time: the menu holds
// the game paused) the cells come out, 0.04 s apart after each weighted draw, until the close
// button clears them. The day's free pulls are counted again when a video's reward arrives, so
// two videos in flight or a reward after midnight never make a fourth free pull.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/text.h"
#include "game/ui/menu/gacha_item.h"
#include "game/ui/menu/gacha_rubik.h"
#include "game/ui/menu/hero_prop_tab.h"

namespace game {

class Item;

class GachaTab : public HeroPropTab {
  SF_TYPE(GachaTab)

  static constexpr const char* kPityEpicKey = "GachaPityEpic";
  static constexpr const char* kPityLegendaryKey = "GachaPityLegendary";
  static constexpr const char* kDrawEvent = "User_Gacha";
  static constexpr const char* kFreePlacement = "RW_GACHA_FREE";
  static constexpr int kFreePullsPerDay = 3;
  static constexpr int kDrawPrice = 100;
  static constexpr int kEpicPity = 10;
  static constexpr int kLegendaryPity = 50;
  static constexpr float kRevealSeconds = 2.5f;
  static constexpr float kDrawGapSeconds = 0.04f;
  static constexpr float kCameraSlideSeconds = 0.5f;
  static constexpr float kCameraAsideX = -0.9f;

  std::vector<GachaItem> gachaItems;
  eng::Ref<eng::GridLayoutGroup> box;
  eng::TemplateRef itemPrefab;
  eng::TemplateRef itemPrefabSkin;
  eng::Ref<eng::GameObject> gachaCamera;
  eng::Ref<GachaRubik> rubikCube;
  eng::Ref<eng::GameObject> closeBtn;
  eng::Ref<eng::GameObject> infoBoard;
  eng::Ref<eng::Text> freeText;
  eng::Ref<eng::Button> gachaFreeBtn;
  eng::Ref<eng::Button> gachaSingleBtn;
  eng::Ref<eng::Button> gachaMultiBtn;
  std::vector<eng::Ref<Item>> items;

  template <class V>
  void Fields(V& v) {
    HeroPropTab::Fields(v);
    v("gachaItems", gachaItems);
    v("box", box);
    v("itemPrefab", itemPrefab);
    v("itemPrefabSkin", itemPrefabSkin);
    v("gachaCamera", gachaCamera);
    v("rubikCube", rubikCube);
    v("closeBtn", closeBtn);
    v("infoBoard", infoBoard);
    v("freeText", freeText);
    v("gachaFreeBtn", gachaFreeBtn);
    v("gachaSingleBtn", gachaSingleBtn);
    v("gachaMultiBtn", gachaMultiBtn);
  }

  // The pool must be drawable, and hold an epic and a legendary entry for the forced draws.
  std::string FieldProblem() const;

  void GachaRewarded();
  void GachaCash(int count);
  void Clean();
  void ToggleInfoBoard(bool open);

  int currentPityEpic() const { return currentPityEpic_; }
  int currentPityLegendary() const { return currentPityLegendary_; }
  bool pulling() const { return phase_ == Phase::Pulling; }
  bool showingResult() const { return phase_ == Phase::Showing; }

  // Free pulls used today, by the phone's date now.
  int FreePullsUsedToday() const;

  void OnEnable() override;
  void OnOnDisable() override;

 private:
  enum class Phase { Idle, Pulling, Showing };
  struct Drawn {
    int entry;
    bool weighted;
  };

  // Draws, stores the counters, grants the rewards and reveals them.
  void Gacha(int count);
  int DrawOne(bool& weighted);
  int ForcedEntry(int tier);
  void Reveal(const std::vector<Drawn>& drawn);
  eng::Routine RevealRoutine();
  void SpawnItem(const GachaItem& entry);
  void ShowFreePulls(int used);
  void SetCashButtons();
  void SlideCamera(float x);
  void DropResult();

  int currentPityEpic_ = 1;
  int currentPityLegendary_ = 1;
  Phase phase_ = Phase::Idle;
  std::vector<Drawn> toReveal_;
};

}  // namespace game
