#pragma once
// Scene-dressing tools a developer runs by hand (from the console's operation calls): gather an
// object tree's positions, move mission markers onto old ones, replace placeholders with copies
// of a template, and mirror objects.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/math/vec3.h"

namespace game {

class AutoInstance : public eng::Component {
  SF_TYPE(AutoInstance)

  eng::Ref<eng::GameObject> parent;
  eng::TemplateRef preFab;
  std::vector<eng::Ref<eng::GameObject>> oldObject;
  std::vector<eng::Ref<eng::GameObject>> newObject;

  template <class V>
  void Fields(V& v) {
    v("parent", parent);
    v("preFab", preFab);
    v("oldObject", oldObject);
    v("newObject", newObject);
  }

  // Appends parent's direct children, in order.
  void GetvalueOldObject();
  // A copy of preFab per old object, at its place and turn, under parent, with its local scale.
  void GenObject();
};

class PositionGrab : public eng::Component {
  SF_TYPE(PositionGrab)

  std::vector<eng::Vec3> positions;

  template <class V>
  void Fields(V& v) {
    v("positions", positions);
  }

  // This object's position, then every active object's below it, depth first.
  void GetPositions();
};

class TransferPosition : public eng::Component {
  SF_TYPE(TransferPosition)

  std::vector<eng::Ref<eng::Transform>> oldMission;
  std::vector<eng::Ref<eng::Transform>> newMission;
  bool flag = false;

  template <class V>
  void Fields(V& v) {
    v("oldMission", oldMission);
    v("newMission", newMission);
    v("flag", flag);
  }

  // newMission[i] onto oldMission[i]; a shorter newMission is an error and moves nothing.
  void Transfer();
};

class ReverseObject : public eng::Component {
  SF_TYPE(ReverseObject)

  std::vector<eng::Ref<eng::GameObject>> listobj;

  template <class V>
  void Fields(V& v) {
    v("listobj", listobj);
  }

  void Get();      // appends this object's direct children, in order
  void Reverse();  // mirrors each in x (local scale x negated)
};

}  // namespace game
