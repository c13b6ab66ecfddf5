/*
 * Drives the combo counter through showing, popping and closing. A non-zero count cancels a
 * pending close, restyles the label and restarts the pop; zero starts the shrink and schedules
 * Close by name, which hides the object. One tween handle serves both animations, so each kills
 * the last before starting.
 */
#include "game/foundation/shell/combo_box.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/ui/text.h"

namespace game {

void ComboBox::Awake() {
  if (!label) label = GetComponentInChildren<eng::Text>(true);
}

int ComboBox::FontSizeFor(int combo) {
  // Worked in a wider type: a long combo (or a wild negative one) must not overflow the int.
  const long long size = kBaseFontSize + kFontSizePerHit * static_cast<long long>(combo);
  // A combo of 10 gives 90 + 50 = 140; from 22 on the size stays at 200.
  return static_cast<int>(std::clamp<long long>(size, 0, kMaxFontSize));
}

eng::Color ComboBox::TierColor(int combo) const {
  eng::Color chosen = label ? label->color() : eng::Color{1, 1, 1, 1};
  const std::size_t tiers = std::min(tierStarts.size(), tierColors.size());
  for (std::size_t i = 0; i < tiers; ++i) {
    // The last tier reached wins: with the default starts, 9 passes 0, 4 and 8 and takes the third
    // colour.
    if (combo >= tierStarts[i]) chosen = tierColors[i];
  }
  return chosen;
}

void ComboBox::ShowCombo(int combo) {
  if (combo == 0) {
    // A repeated zero must not restart a shrink already running.
    if (closing_ || !gameObject().activeSelf()) return;
    closing_ = true;
    shown_ = 0;
    pop_.Kill();
    // Shrinks away on the same curve it popped with, then hides.
    pop_ = eng::Tween::Scale(transform(), 0.0f, kCloseSeconds);
    Invoke("Close", kCloseSeconds);
    return;
  }
  // Without this, a hit during the shrink would be hidden by the Close still pending.
  CancelInvoke("Close");
  closing_ = false;
  shown_ = combo;
  gameObject().SetActive(true);
  if (eng::Text* text = label.Get()) {
    text_.assign("x");
    text_.append(std::to_string(combo));
    text->SetText(text_);
    text->SetFontSize(FontSizeFor(combo));
    text->SetColor(TierColor(combo));
  }
  Pop();
}

void ComboBox::Pop() {
  pop_.Kill();
  transform().SetLocalScale(eng::Vec3::one * kPopScale);
  pop_ = eng::Tween::Scale(transform(), 1.0f, kPopSeconds);
}

void ComboBox::Close() {
  closing_ = false;
  gameObject().SetActive(false);
}

}  // namespace game

SF_REGISTER(game::ComboBox, "Game.ComboBox", SF_BASES(eng::Component));
SF_OPERATIONS(game::ComboBox, eng::Component, eng::op("Close", &game::ComboBox::Close))
