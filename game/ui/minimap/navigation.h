#pragma once
// The HUD's navigator: an arrow that points from the hero toward a target as the main camera
// faces (up the screen is straight ahead), the whole metres to it, and a hint when the target is
// more than 5 m above or below the hero. It idles while it has no target; the mission widgets
// that hand it one show and hide its object.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "engine/ui/text.h"
#include "game/foundation/shell/navigator.h"

namespace game {

class Navigation : public eng::Component, public INavigator {
  SF_TYPE(Navigation)

  static constexpr float kHintHeight = 5;  // metres above or below before a hint shows

  eng::Ref<eng::Transform> navigatorArrow;
  eng::Ref<eng::Text> distance;
  eng::Ref<eng::GameObject> upArrow;
  eng::Ref<eng::GameObject> downArrow;
  eng::Ref<eng::Transform> targetTransform;  // empty: idle

  template <class V>
  void Fields(V& v) {
    v("navigatorArrow", navigatorArrow);
    v("distance", distance);
    v("upArrow", upArrow);
    v("downArrow", downArrow);
    v("targetTransform", targetTransform);
  }

  void LateUpdate() override;
  void SetTarget(eng::Transform* target) override { targetTransform = target; }

  // The turn from other to origin (see TurnAngle), in degrees.
  static float GetAngle(const eng::Vec3& origin, const eng::Vec3& other);

 private:
  void ShowHints(float heightAboveTarget);
};

}  // namespace game
