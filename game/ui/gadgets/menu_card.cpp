/*
 * Runs a card's cover, marks and seen state as the list fills it and moves the focus. A filled
 * card starts covered; FadeDeselected takes the cover away on focus, and FadeSelected marks the
 * item seen and brings the cover back. The cover's active flag doubles as the record of focus that
 * OnDisable reads, so code that switches the cover also decides what counts as seen. One fade
 * handle serves both directions.
 */
#include "game/ui/gadgets/menu_card.h"

#include "engine/core/named_ops.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) {
    // The gadget card sets its marks on every update, so the object is touched only when its state
    // changes.
    if (o->activeSelf() != on) o->SetActive(on);
  }
}

eng::Image* CoverImage(const eng::Ref<eng::GameObject>& cover) {
  eng::GameObject* o = cover.Get();
  return o ? o->GetComponent<eng::Image>() : nullptr;
}

// Real time: the menu holds the game paused.
template <class W>
eng::Tween FadeAlpha(W& widget, float end, float seconds) {
  W* w = &widget;
  return eng::Tween::To<float>(
             widget, [w] { return w->alpha(); }, [w](float a) { w->SetAlpha(a); }, end, seconds)
      .SetRealTime();
}

}  // namespace

void MenuCard::UpdateDisplayContent(eng::Object* content) {
  eng::CircularListBox::UpdateDisplayContent(content);
  ShowItem(content);
  // Every filled card starts covered; the bank's Select then clears the focused one.
  Show(cover, true);
  if (eng::CanvasGroup* group = GetComponent<eng::CanvasGroup>()) {
    group->SetAlpha(0);
    FadeAlpha(*group, 1, kAppearSeconds);
  }
}

void MenuCard::FadeSelected() {
  // Ends a fade still running the other way, or two tweens would drive the same alpha and the old
  // one could hide the cover at its end.
  fade.Kill();
  if (CoverBeforeSeen()) Show(cover, true);
  if (HasItem()) MarkSeen();
  Show(cover, true);
  if (eng::Image* image = CoverImage(cover)) {
    const eng::Ref<MenuCard> self(this);
    fade = FadeAlpha(*image, kCoverAlpha, kCoverFadeSeconds).OnComplete([self] {
      if (MenuCard* card = self.Get()) card->fade = {};
    });
  }
}

void MenuCard::FadeDeselected() {
  fade.Kill();
  eng::Image* image = CoverImage(cover);
  if (!image) {
    Show(cover, false);
    return;
  }
  const eng::Ref<MenuCard> self(this);
  fade = FadeAlpha(*image, 0, kCoverFadeSeconds).OnComplete([self] {
    MenuCard* card = self.Get();
    if (!card) return;
    // The cover goes inactive only once the fade is over, so a card disabled within those 0.6
    // seconds does not count as seen by OnDisable.
    Show(card->cover, false);
    card->fade = {};
  });
}

void MenuCard::Select() {
  if (eng::CircularList* list = GetComponentInParent<eng::CircularList>(true))
    list->SelectContentID(contentID());
}

// The focused card is the one whose cover is away. Its own flag is asked, not whether it shows:
// as the menu closes nothing below it shows any more, and the cards out of focus were not seen.
void MenuCard::OnDisable() {
  eng::GameObject* c = cover.Get();
  if (c && !c->activeSelf() && HasItem()) MarkSeen();
  HideModel();
}

void MenuCard::ShowFace(const eng::Ref<eng::Image>& icon, const std::string& sprite,
                        const eng::Ref<eng::Text>& name, const std::string& shownName) {
  if (eng::Image* i = icon.Get()) i->SetSprite(sprite);
  if (eng::Text* n = name.Get()) n->SetText(shownName);
}

void MenuCard::ShowMarks(bool owned) {
  Show(done, owned);
  Show(locked, !owned);
}

}  // namespace game

SF_REGISTER(game::MenuCard, "Game.MenuCard", SF_BASES(eng::CircularListBox));
SF_OPERATIONS(game::MenuCard, eng::Component, eng::op("Select", &game::MenuCard::Select))
