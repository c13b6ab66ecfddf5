#pragma once
// The checkpoint run's trigger points: the start point, which begins the run once and goes, and
// a checkpoint, which counts once and shows its ring until it is passed.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"

namespace game {

class TraversalMission;

class TraversalMissionStartPoint : public eng::Component {
  SF_TYPE(TraversalMissionStartPoint)

  eng::Ref<TraversalMission> traversalMission;
  bool triggered = false;

  template <class V>
  void Fields(V& v) {
    v("traversalMission", traversalMission);
  }

  void OnTriggerEnter(eng::Collider& other) override;
};

class TraversalChallengeEndPoint : public eng::Component {
  SF_TYPE(TraversalChallengeEndPoint)

  static constexpr float kRingHeight = 3.5f;
  static constexpr float kRingScale = 6;

  eng::Ref<TraversalMission> traversalMission;
  eng::TemplateRef checkPointCircle;  // the ring
  bool reached = false;

  template <class V>
  void Fields(V& v) {
    v("traversalMission", traversalMission);
    v("checkPointCircle", checkPointCircle);
  }

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
