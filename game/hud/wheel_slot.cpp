/*
 * Draws a wheel slot's state and leaves it to subclasses to decide what the slot holds. The
 * protected helpers are the pieces for a subclass's Initiate: check the number, read the lock,
 * show the item and its cooldown. SetSelection works apart from them and moves the highlight.
 * References are resolved at each use, and a missing image, text, panel or canvas group skips just
 * its own part.
 */
#include "game/hud/wheel_slot.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/wheel_label.h"

namespace game {

eng::Image* WheelSlot::SlotImage() const {
  eng::Image* image = slotImage.Get();
  return image ? image : GetComponent<eng::Image>();
}

bool WheelSlot::ValidBox(int slotCount) {
  if (boxID >= 0 && boxID < slotCount) return true;
  if (!reported_) {
    // The flag is not cleared again, so repeated Initiate calls log one line per slot.
    reported_ = true;
    eng::Log::Error("wheel slot " + gameObject().name() + ": boxID " + std::to_string(boxID) +
                    " is not a slot (0 to " + std::to_string(slotCount - 1) + "); it stays locked");
  }
  return false;
}

void WheelSlot::PrepareImage() {
  SetSelection(false);
  if (eng::Image* image = SlotImage()) {
    image->SetAlphaHitTestMinimumThreshold(kAlphaHitThreshold);
  }
}

void WheelSlot::ShowItem(const std::string* sprite, const std::string* name) {
  if (eng::Image* image = icon.Get()) {
    image->gameObject().SetActive(sprite != nullptr);
    if (sprite) image->SetSprite(*sprite);
  }
  if (eng::Text* text = label.Get()) {
    text->gameObject().SetActive(name != nullptr);
    if (name) text->SetText(WrapWords(*name, kLabelLineChars));
  }
}

void WheelSlot::ReadLock(const bool* unlocked) {
  // A null pointer, meaning no such slot flag, locks the slot just as a false flag does.
  locked = !unlocked || !*unlocked;
  if (eng::GameObject* panel = lockPanel.Get()) panel->SetActive(locked);
  if (eng::CanvasGroup* group = GetComponent<eng::CanvasGroup>()) {
    group->SetAlpha(locked ? kLockedAlpha : 1);
  }
}

void WheelSlot::EmptyText(eng::Text& text) {
  if (!text.text().empty()) text.SetText("");
}

void WheelSlot::ShowCooldownLeft(float left) {
  eng::Text* text = cooldown.Get();
  if (!text) return;
  const bool shown = left > 0;
  text->gameObject().SetActive(shown);
  if (shown) cooldownLabel_.Show(*text, left);
}

void WheelSlot::ClearNumbers() {
  if (eng::Text* text = cooldown.Get()) {
    EmptyText(*text);
    cooldownLabel_.Forget();
  }
}

void WheelSlot::SetSelection(bool isSelected) {
  // selected_ starts false, so clearing a slot that was not highlighted touches neither its sprite
  // nor its size.
  if (isSelected == selected_) return;
  selected_ = isSelected;
  eng::Image* image = SlotImage();
  if (!image) return;
  image->SetSprite(isSelected ? selectedSprite : unselectedSprite);
  // The earlier tweens end first; otherwise a quick select and deselect would leave two of them
  // pulling the same height and scale apart.
  height_.Kill();
  scale_.Kill();
  eng::RectTransform& rect = image->rectTransform();
  const float height = isSelected ? kSelectedHeight : kUnselectedHeight;
  height_ = eng::Tween::To(
                rect, [&rect] { return rect.sizeDelta().y; },
                [&rect](float h) {
                  // The width is read again at each step, so the tween changes the height alone.
                  rect.SetSizeDelta({rect.sizeDelta().x, h});
                },
                height, kHighlightSeconds)
                .SetRealTime();
  scale_ =
      eng::Tween::Scale(rect.transform(), isSelected ? kSelectedScale : 1.0f, kHighlightSeconds)
          .SetRealTime();
}

}  // namespace game

SF_REGISTER(game::WheelSlot, "Game.WheelSlot", SF_BASES(eng::Component));
