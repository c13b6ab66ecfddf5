#pragma once
// A world object that the off-screen indicator points at while it is out of view: an arrow at the
// screen's edge in the target's colour, with the target's icon beside it. Only enabled targets
// are pointed at; they list themselves while enabled, so the indicator walks only those.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"
#include "engine/math/vec3.h"

namespace eng {

class World;

class OffScreenTarget final : public Component {
  SF_TYPE(OffScreenTarget)

  std::string icon;  // a sprite name
  Color color = Color::white;
  Vec3 offset;  // added to the object's position: the point aimed at

  template <class V>
  void Fields(V& v) {
    v("icon", icon);
    v("color", color);
    v("offset", offset);
  }

  Vec3 AimPoint() const;

  void OnEnable() override;
  void OnDisable() override;
};

// The enabled targets of a world, in the order they were enabled.
class OffScreenTargets {
 public:
  explicit OffScreenTargets(World&) {}
  const std::vector<Ref<OffScreenTarget>>& targets() const { return targets_; }
  void Add(OffScreenTarget& target);
  void Remove(const OffScreenTarget& target);

 private:
  std::vector<Ref<OffScreenTarget>> targets_;
};

}  // namespace eng
