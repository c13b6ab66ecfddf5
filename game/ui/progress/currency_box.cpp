/*
 * Applies the three show flags when the box is enabled and rewrites the figures from the save data
 * every frame. A flag changed while the box is open takes effect at the next enable.
 */
#include "game/ui/progress/currency_box.h"

#include <string>

#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

void CurrencyBox::OnEnable() {
  if (eng::GameObject* o = cash.Get()) o->SetActive(showCash);
  if (eng::GameObject* o = techPart.Get()) o->SetActive(showTechPart);
  if (eng::GameObject* o = level.Get()) o->SetActive(showLevel);
}

void CurrencyBox::Update() {
  const UserData* user = SceneUserData(world());
  // Without save data the texts keep what they last showed.
  if (!user) return;
  if (eng::Text* t = cashText.Get()) t->SetText(std::to_string(user->cash()));
  if (eng::Text* t = techPartText.Get()) t->SetText(std::to_string(user->techPart()));
  if (eng::Text* t = levelText.Get()) t->SetText(std::to_string(user->level()));
}

}  // namespace game

SF_REGISTER(game::CurrencyBox, "Game.CurrencyBox", SF_BASES(eng::Component));
