/*
 * Both named operations end in one setter, which asks the hero-phone provider found at or above
 * this object for the phone and switches it. Without a provider or a phone nothing happens.
 */
#include "game/foundation/components/phone_visual.h"

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "game/foundation/components/hero_phone.h"

namespace game {

void PhoneVisual::SetPhone(bool shown) {
  // Looked up on each call, since the worn model can change between calls.
  const IHeroPhone* hero = GetComponentInParent<IHeroPhone>(true);
  if (eng::GameObject* phone = hero ? hero->SelectedPhone() : nullptr) phone->SetActive(shown);
}

}  // namespace game

SF_REGISTER(game::PhoneVisual, "Game.PhoneVisual", SF_BASES(eng::Component));
SF_OPERATIONS(game::PhoneVisual, eng::Component,
              eng::op("ShowPhone", &game::PhoneVisual::ShowPhone),
              eng::op("HidePhone", &game::PhoneVisual::HidePhone))
