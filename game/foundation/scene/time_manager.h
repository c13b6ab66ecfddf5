#pragma once
// Owner of the engine's time scale. Everyone else states a wish through the three fields; the
// scale is rewritten from them every frame, so a direct write elsewhere lasts one frame at most.
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class TimeManager : public eng::Component {
  SF_TYPE(TimeManager)

  static constexpr float kFocusScale = 0.2f;

  // The live time manager, or null. The first one keeps the post; a second removes its object.
  static TimeManager* instance(const eng::World& world) {
    return eng::CurrentInstance<TimeManager>(world);
  }

  float expectedTimeScale = 1;
  bool focus = false;
  bool pause = false;

  template <class V>
  void Fields(V& v) {
    v("expectedTimeScale", expectedTimeScale);
    v("focus", focus);
    v("pause", pause);
  }

  void SetTimeScale(float timeScale) { expectedTimeScale = timeScale; }
  float ChosenScale() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
};

}  // namespace game
