#pragma once
// Counts the application's starts under "sessions". It lives on a persistent object and counts
// once, at its first frame, which comes before the game scene loads; a copy that comes with a
// later load of the loading scene removes itself, so a reload is not taken for a new start.
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class DaysAndSessionsCounter : public eng::Component {
  SF_TYPE(DaysAndSessionsCounter)

  static constexpr const char* kSessionsKey = "sessions";

  static DaysAndSessionsCounter* instance() { return eng::CurrentInstance<DaysAndSessionsCounter>(); }

  int sessions = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
};

}  // namespace game
