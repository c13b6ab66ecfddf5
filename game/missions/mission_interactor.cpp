/*
 * Gathers the backpack objects of the hero's models once, in Start, and then switches them all on
 * or off together as cargo is collected or delivered. Models added to PlayerData after Start are
 * not picked up.
 */
#include "game/missions/mission_interactor.h"

#include "engine/core/transform.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_model.h"

namespace game {

void MissionInteractor::Start() {
  bananaBoxs.clear();
  const PlayerData* data = GetComponentInParent<PlayerData>();
  if (!data) data = GetComponentInChildren<PlayerData>(true);
  if (!data) return;
  for (const eng::Ref<PlayerModel>& model : data->models) {
    // Models without a backpack are left out here, so ShowAll only has to skip objects that have
    // gone since.
    if (const PlayerModel* m = model.Get(); m && m->backPack) bananaBoxs.push_back(m->backPack);
  }
}

void MissionInteractor::ShowAll(bool on) {
  for (const eng::Ref<eng::GameObject>& box : bananaBoxs) {
    if (eng::GameObject* b = box.Get()) b->SetActive(on);
  }
}

void MissionInteractor::CollectBanana() { ShowAll(true); }

void MissionInteractor::DeliverBanana() { ShowAll(false); }

MissionInteractor* MissionInteractor::Of(eng::Transform* hero) {
  return hero ? hero->gameObject().GetComponentInChildren<MissionInteractor>(true) : nullptr;
}

}  // namespace game

SF_REGISTER(game::MissionInteractor, "Game.MissionInteractor", SF_BASES(eng::Component));
