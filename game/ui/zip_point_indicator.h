#pragma once
// The HUD's mark on the zip point the hero would zip to now, kept over it on the screen; shown
// only while there is one and the zip skill is owned.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/assets/skill.h"
#include "game/player/player/player_manager.h"

namespace game {

class ZipPointIndicator : public eng::Component {
  SF_TYPE(ZipPointIndicator)

  eng::Ref<eng::GameObject> indicator;
  eng::Ref<eng::GameObject> indicatorNormal;
  eng::Ref<eng::GameObject> indicatorOrange;
  Skill* zipSkillData = nullptr;

  template <class V>
  void Fields(V& v) {
    v("indicator", indicator);
    v("indicatorNormal", indicatorNormal);
    v("indicatorOrange", indicatorOrange);
    v("zipSkillData", zipSkillData);
  }

  void LateUpdate() override;

 private:
  eng::Ref<PlayerManager> playerManager_;
};

}  // namespace game
