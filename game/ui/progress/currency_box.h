#pragma once
// The wallet in a menu's corner: cash, tech parts and level, each group shown by its own flag.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"

namespace game {

class CurrencyBox : public eng::Component {
  SF_TYPE(CurrencyBox)

  eng::Ref<eng::GameObject> cash;
  eng::Ref<eng::GameObject> techPart;
  eng::Ref<eng::GameObject> level;
  eng::Ref<eng::Text> cashText;
  eng::Ref<eng::Text> techPartText;
  eng::Ref<eng::Text> levelText;
  bool showCash = true;
  bool showTechPart = true;
  bool showLevel = true;

  template <class V>
  void Fields(V& v) {
    v("cash", cash);
    v("techPart", techPart);
    v("level", level);
    v("cashText", cashText);
    v("techPartText", techPartText);
    v("levelText", levelText);
    v("showCash", showCash);
    v("showTechPart", showTechPart);
    v("showLevel", showLevel);
  }

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
