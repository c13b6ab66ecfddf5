#pragma once
// The gacha's cube: it opens while a pull is drawn and closes as the rewards come out.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/ui/menu/trigger_motion.h"

namespace game {

class GachaRubik : public eng::Component {
  SF_TYPE(GachaRubik)

  eng::Ref<TriggerMotion> animator;
  std::vector<eng::Ref<eng::GameObject>> effects;

  template <class V>
  void Fields(V& v) {
    v("animator", animator);
    v("effects", effects);
  }

  void Open() { SetTrigger("Open"); }
  void Close() { SetTrigger("Close"); }

 private:
  void SetTrigger(const char* trigger) {
    if (TriggerMotion* motion = animator.Get()) motion->SetTrigger(trigger);
  }
};

}  // namespace game
