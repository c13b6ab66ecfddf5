#pragma once
// One slot of a radial wheel (the HUD's gadget and special wheels, and the hero menu's equip
// wheels): its number in the save data's slot list, whether that slot is still locked (a lock
// panel over it, and dimmed through a canvas group on the slot when it has one), what it holds
// with its name and cooldown, and the highlight the open wheel moves from slot to slot. The
// gadget and skill wheels each fill their slots from their own equips.
#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hud/readiness.h"

namespace game {

class WheelSlot : public eng::Component {
  SF_TYPE(WheelSlot)

  static constexpr float kSelectedHeight = 296;
  static constexpr float kUnselectedHeight = 283;
  static constexpr float kSelectedScale = 1.06f;
  static constexpr float kHighlightSeconds = 0.2f;
  // Taps on the slot's transparent corners fall through to the slot beside it.
  static constexpr float kAlphaHitThreshold = 0.2f;
  static constexpr float kLockedAlpha = 0.35f;
  static constexpr std::size_t kLabelLineChars = 11;

  int boxID = 0;
  bool locked = false;
  eng::Ref<eng::Image> slotImage;  // the slot's own image unless set
  eng::Ref<eng::Image> icon;       // what the slot holds
  eng::Ref<eng::Text> label;       // the held item's name
  eng::Ref<eng::GameObject> lockPanel;
  eng::Ref<eng::Text> cooldown;  // whole seconds left, shown while the held item cools down
  std::string selectedSprite;
  std::string unselectedSprite;

  template <class V>
  void Fields(V& v) {
    v("boxID", boxID);
    v("slotImage", slotImage);
    v("icon", icon);
    v("label", label);
    v("lockPanel", lockPanel);
    v("cooldown", cooldown);
    v("selectedSprite", selectedSprite);
    v("unselectedSprite", unselectedSprite);
  }

  // Reloads what the slot holds from the save data and whether it is locked, and clears the
  // highlight.
  virtual void Initiate() = 0;
  void OnEnable() override { Initiate(); }
  // Only a change swaps the sprite and starts the tweens, which run on real time so that they
  // play at full speed in the wheel's slow motion.
  void SetSelection(bool isSelected);
  bool isSelected() const { return selected_; }

 protected:
  // Whether boxID is one of the save data's slots; a slot outside them holds nothing and is
  // locked, which is said once.
  bool ValidBox(int slotCount);
  void PrepareImage();
  // The wheel is hidden until it opens, so a slot is set up before it ever wakes: its own
  // image is looked up when needed.
  eng::Image* SlotImage() const;
  // The held item's icon and name; both go for an empty slot.
  void ShowItem(const std::string* sprite, const std::string* name);
  // The lock from the save data's slot flags; a slot outside them is locked.
  void ReadLock(const bool* unlocked);
  // The cooldown text: the whole seconds left while above 0, hidden otherwise.
  void ShowCooldownLeft(float left);
  // An empty slot shows no numbers.
  void ClearNumbers();
  static void EmptyText(eng::Text& text);

 private:
  bool selected_ = false;
  bool reported_ = false;
  WholeNumberLabel cooldownLabel_;
  eng::Tween height_;
  eng::Tween scale_;
};

}  // namespace game
