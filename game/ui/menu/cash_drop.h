#pragma once
// Cash that a defeated enemy leaves behind: 0.7 s after the death a one-time pickup of a random
// amount (both ends of the range included) appears where the body is then. A body destroyed or
// switched off within that wait leaves nothing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"

namespace game {

class Damageble;

class CashDrop : public eng::Component {
  SF_TYPE(CashDrop)

  static constexpr float kDropDelay = 0.7f;  // game seconds

  eng::Ref<Damageble> damageble;  // of this object, found when it starts
  eng::TemplateRef cashPrefab;    // a CashItemWorld
  int cashAmountMin = 0;
  int cashAmountMax = 0;

  template <class V>
  void Fields(V& v) {
    v("cashPrefab", cashPrefab);
    v("cashAmountMin", cashAmountMin);
    v("cashAmountMax", cashAmountMax);
  }

  std::string FieldProblem() const;

  void OnObjectDie(Damageble& obj);

  void Start() override;

 private:
  eng::Routine DropLater();
};

}  // namespace game
