#pragma once
// One node of a waypoint loop (the chase car's route, a sidewalk): its neighbours both ways.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class SideWalkWaypoint : public eng::Component {
  SF_TYPE(SideWalkWaypoint)

  eng::Ref<SideWalkWaypoint> previous;
  eng::Ref<SideWalkWaypoint> next;
  bool alwaysDrawGizmo = false;  // editor drawing only

  template <class V>
  void Fields(V& v) {
    v("previous", previous);
    v("next", next);
    v("alwaysDrawGizmo", alwaysDrawGizmo);
  }
};

}  // namespace game
