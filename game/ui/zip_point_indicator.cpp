#include "game/ui/zip_point_indicator.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/player/player_spawner.h"

namespace game {
namespace {

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get(); o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

void ZipPointIndicator::LateUpdate() {
  PlayerManager* player = playerManager_.Get();
  if (!player) {
    playerManager_ = ScenePlayer(world());
    return;
  }
  if (const eng::Camera* camera = eng::Camera::main(world())) {
    const eng::Vec3 onScreen = camera->WorldToScreenPoint(player->zipPoint);
    transform().SetPosition({onScreen.x, onScreen.y, 0});
  }
  const UserData* user = SceneUserData(world());
  const bool owned = user && zipSkillData &&
                     std::find(user->unlockedSkills.begin(), user->unlockedSkills.end(),
                               zipSkillData) != user->unlockedSkills.end();
  Show(indicator, player->zipPoint != eng::Vec3{} && owned);
  // The orange look marks a runaway car that takes a zip; until the car chase is in the game
  // every zip point takes the normal look.
  Show(indicatorNormal, true);
  Show(indicatorOrange, false);
}

}  // namespace game

SF_REGISTER(game::ZipPointIndicator, "Game.ZipPointIndicator", SF_BASES(eng::Component));
