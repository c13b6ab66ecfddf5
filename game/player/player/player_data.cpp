/*
 * Keeps the hero's chosen model shown and the choice saved. InitModel picks the starting model
 * from the save, while NextModel and SelectModel hide the current one first. All three end in
 * Show, which settles the index, switches the model on and writes the index to the save.
 */
#include "game/player/player/player_data.h"

#include "engine/camera/camera.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

namespace {

void SetActive(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void PlayerData::Awake() {
  if (eng::Camera* main = eng::Camera::main(world())) orientation = &main->transform();
}

PlayerModel* PlayerData::Show(int index) {
  if (index < 0 || index >= modelCount()) index = 0;
  selectedModelIndex = index;
  // Index 0 is also what an empty list ends up with, so emptiness is tested before indexing.
  PlayerModel* model = models.empty() ? nullptr : models[static_cast<std::size_t>(index)].Get();
  selectedModel = model;
  if (model) model->gameObject().SetActive(true);
  if (UserData* save = SceneUserData(world())) save->SetSelectedHero(selectedModelIndex);
  return model;
}

void PlayerData::CarryWingGear(PlayerModel& model) {
  eng::GameObject* gear = wingGear.Get();
  eng::Animator* rig = model.animator.Get();
  eng::Transform* chest = rig ? rig->GetBoneTransform(eng::HumanBone::Chest) : nullptr;
  if (!gear || !chest) return;
  gear->transform().SetParent(chest, false);
  // The local pose is relative to the new parent, so it is zeroed only after the gear hangs on the
  // chest bone.
  gear->transform().SetLocalPosition({0, 0, 0});
  gear->transform().SetLocalRotation(eng::Quat::identity);
}

PlayerModel* PlayerData::InitModel() {
  // An index stored by an older build with more models reads as model 0.
  const int stored = UserData::StoredSelectedHero(world(), modelCount());
  defaultModelIndex = stored;
  // Without models a stored 0 fails this test too, and the empty list is not indexed. A model with
  // no skinData counts as locked below.
  const PlayerModel* storedModel =
      stored < modelCount() ? models[static_cast<std::size_t>(stored)].Get() : nullptr;
  if (!storedModel || !storedModel->skinData || !storedModel->skinData->IsUnlocked()) {
    defaultModelIndex = 0;
  }
  PlayerModel* model = Show(defaultModelIndex);
  if (model) CarryWingGear(*model);
  return model;
}

PlayerModel* PlayerData::NextModel() {
  if (PlayerModel* old = selectedModel.Get()) SetActive(&old->gameObject(), false);
  // With three models, index 2 wraps to 0.
  const int next = selectedModelIndex + 1 >= modelCount() ? 0 : selectedModelIndex + 1;
  return Show(next);
}

PlayerModel* PlayerData::SelectModel(int index) {
  PlayerModel* old = selectedModel.Get();
  const eng::GameObject* oldPack = old ? old->backPack.Get() : nullptr;
  const bool packOn = oldPack && oldPack->activeSelf();
  // Hidden before Show, so that selecting the model already shown switches it back on; the other
  // order would leave it hidden.
  if (old) old->gameObject().SetActive(false);
  PlayerModel* model = Show(index);
  if (!model) return nullptr;
  if (packOn) SetActive(model->backPack.Get(), true);
  CarryWingGear(*model);
  return model;
}

}  // namespace game

namespace game {

eng::GameObject* PlayerData::SelectedPhone() const {
  const PlayerModel* model = selectedModel.Get();
  return model ? model->phone.Get() : nullptr;
}

}  // namespace game

SF_REGISTER(game::PlayerData, "Game.PlayerData", SF_BASES(eng::Component));
