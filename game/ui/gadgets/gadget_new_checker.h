#pragma once
// A gadget's new badge: lit while its blueprint is new, and while a finished research waits to
// be claimed.
#include "engine/data/register_type.h"
#include "game/ui/menu/new_icon_checker.h"

namespace game {

class Gadget;

class GadgetNewChecker : public NewIconChecker {
  SF_TYPE(GadgetNewChecker)

  Gadget* gadgetData = nullptr;

  template <class V>
  void Fields(V& v) {
    NewIconChecker::Fields(v);
    v("gadgetData", gadgetData);
  }

  bool CheckActive() override;
};

}  // namespace game
