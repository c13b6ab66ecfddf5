#pragma once
// Where a rated mission end goes until the result screen exists: the result is logged, and the
// game goes on as the screen's Next button would take it on (a main mission moves the story one
// step, whatever its outcome; then the main mission at the index comes 3 s later). Listens to the
// scheduler's missionComplete while enabled.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class MissionManager;
struct MissionResult;

class MissionResultShell : public eng::Component {
  SF_TYPE(MissionResultShell)

  eng::Ref<MissionManager> missionManager;

  template <class V>
  void Fields(V& v) {
    v("missionManager", missionManager);
  }

  void OnEnable() override;
  void OnDisable() override;

  // The one hand-over: what follows a rated mission end.
  static void HandOver(const MissionResult& result);

 private:
  eng::Ref<MissionManager> listening_;
  eng::EventToken token_ = 0;
};

}  // namespace game
