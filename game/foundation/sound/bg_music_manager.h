#pragma once
// Switches the background music's source on and off with the music setting. The setting is not
// applied at wake: the source starts as the scene left it and follows the first settings change.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class UserData;

class BGMusicManager : public eng::Component {
  SF_TYPE(BGMusicManager)

  eng::Ref<eng::AudioSource> audioSource;

  template <class V>
  void Fields(V& v) {
    v("audioSource", audioSource);
  }

  void Awake() override;
  void OnDestroy() override;

  void UpdateSetting(UserData& userData);

 private:
  eng::Ref<UserData> subscribed_;
  eng::EventToken token_ = 0;
};

}  // namespace game
