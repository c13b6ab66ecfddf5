#pragma once
// A card of the gadget and skill lists: a box of the circular list with a dimming cover over it
// while it is not in focus, a locked and a done mark, and a new mark that ends once the card has
// been looked at. The gadget and skill cards bring what they show and what "looked at" clears.
//
// Every fade runs on real time, so the cards fade while the game is paused behind the menu.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/tween/tween.h"
#include "engine/ui/circular_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class MenuCard : public eng::CircularListBox {
  SF_TYPE(MenuCard)

  static constexpr float kCoverAlpha = 0.6f;
  static constexpr float kCoverFadeSeconds = 0.6f;
  static constexpr float kAppearSeconds = 0.4f;

  eng::Ref<eng::GameObject> locked;
  eng::Ref<eng::GameObject> done;
  eng::Ref<eng::GameObject> cover;  // with an image
  eng::Tween fade;                  // the running cover fade

  template <class V>
  void Fields(V& v) {
    v("locked", locked);
    v("done", done);
    v("cover", cover);
  }

  void UpdateDisplayContent(eng::Object* content) override;
  // The card lost focus: its item counts as seen, and the cover comes back.
  void FadeSelected();
  // The card gained focus: the cover fades away.
  void FadeDeselected();
  // The card's tap: the list turns it into focus.
  void Select();

  void OnDisable() override;

 protected:
  // The item the list handed over, shown by the derived card; false when it is not its kind.
  virtual void ShowItem(eng::Object* content) = 0;
  virtual bool HasItem() const = 0;
  // Clears the item's new mark.
  virtual void MarkSeen() = 0;
  virtual void HideModel() {}
  // The skill card shows its cover before the check, the gadget card after.
  virtual bool CoverBeforeSeen() const { return false; }
  void ShowMarks(bool owned);

  // Takes the list's item when it is of the card's kind (none otherwise): the card's own field and
  // the new badge among its children follow the item's asset, which is returned.
  template <class Item, class Badge, class Asset>
  Asset* TakeItem(eng::Object* content, eng::Ref<Item>& shown, Asset* Item::*asset,
                  Asset* Badge::*badgeAsset) {
    Item* item = dynamic_cast<Item*>(content);
    shown = item;
    Asset* data = item ? item->*asset : nullptr;
    if (Badge* badge = gameObject().GetComponentInChildren<Badge>(true)) badge->*badgeAsset = data;
    return data;
  }
  // The card's face: the item's picture and name.
  static void ShowFace(const eng::Ref<eng::Image>& icon, const std::string& sprite,
                       const eng::Ref<eng::Text>& name, const std::string& shownName);
};

}  // namespace game
