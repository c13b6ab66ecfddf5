#pragma once
// The cat boss's group: besides the fight, an escape cinematic in which the cat gets away (its
// kill camera on and time at 0.4 for 2 s of real time, then 3 s more before the group goes,
// without announcing an elimination), and a hide spot put at the world origin when the group is
// switched on. Scene-side callers (graph actions, animation events) start the escape.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "game/enemies/enemies_group.h"

namespace game {

class ZedavOdiGroup : public EnemiesGroup {
  SF_TYPE(ZedavOdiGroup)

  static constexpr float kEscapeTimeScale = 0.4f;
  static constexpr float kEscapeSeconds = 2;  // real time, filmed by the cat's kill camera
  static constexpr float kAfterEscapeSeconds = 3;

  eng::Event<eng::Vec3> onZedavOdiEscape;
  eng::Ref<eng::Transform> hideSpot;

  template <class V>
  void Fields(V& v) {
    EnemiesGroup::Fields(v);
    v("hideSpot", hideSpot);
  }

  void OnEnable() override;

  // Tells whoever listens where the cat ran to.
  void Escape(const eng::Vec3& position) { onZedavOdiEscape.Raise(position); }
  // The cat boss's escape; nothing without a cat.
  void StartEscape(EnemyBase* zedavOdi);

 private:
  eng::Routine EscapeCinematic(eng::Ref<EnemyBase> zedavOdi);
};

}  // namespace game
