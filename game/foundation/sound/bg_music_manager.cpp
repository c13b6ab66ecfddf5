#include "game/foundation/sound/bg_music_manager.h"

#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

void BGMusicManager::Awake() {
  UserData* user = SceneUserData(world());
  if (!user) return;
  subscribed_ = user;
  token_ = user->settingUpdate.Add([this](UserData& data) { UpdateSetting(data); });
}

void BGMusicManager::OnDestroy() {
  // The save data may stay (a manager destroyed on its own) and must not call into a dead one.
  if (UserData* user = subscribed_.Get()) user->settingUpdate.Remove(token_);
  subscribed_ = nullptr;
}

void BGMusicManager::UpdateSetting(UserData& userData) {
  if (eng::AudioSource* source = audioSource.Get()) source->SetEnabled(!userData.musicMute);
}

}  // namespace game

SF_REGISTER(game::BGMusicManager, "Game.BGMusicManager", SF_BASES(eng::Component));
