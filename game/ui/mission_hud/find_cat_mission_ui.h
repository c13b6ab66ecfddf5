#pragma once
// The find-the-cat widget: while the mission is not yet accepted it lights the quest-giver's
// effect for a hero 10 m or more away and accepts by itself once he is within 2 m; it holds the
// navigator arrow that the mission points at the cat.
#include "engine/core/component.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/shell/mission_hud.h"
#include "game/foundation/shell/navigator.h"
#include "game/missions/find_cat_mission.h"

namespace game {

class FindCatMissionUI : public eng::Component, public IFindCatHud {
  SF_TYPE(FindCatMissionUI)

  static constexpr float kTalkDistance = 2;      // metres
  static constexpr float kEffectDistance = 10;   // metres
  static constexpr float kHideMessageDelay = 4;  // game seconds

  eng::Ref<FindCatMission> mission;
  eng::InterfaceRef<INavigator> navigation;
  bool missionAccepted = false;

  template <class V>
  void Fields(V& v) {
    v("navigation", navigation);
  }

  void OnEnable() override { missionAccepted = false; }
  void OnDisable() override;
  void LateUpdate() override;

  void SetMission(FindCatMission* findCat) override { mission = findCat; }
  void GuideTo(eng::Transform* target) override;
  void TalkBtnClicked();
  void HideMessage();

 private:
  eng::GameObject* NavigatorObject() const;
};

}  // namespace game
