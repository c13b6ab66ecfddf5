#pragma once
// The HUD's "cells added" pop-up: "MAX" once the cells are at the cap, else "+" and the count.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"

namespace game {

class AddCellEffect : public eng::Component {
  SF_TYPE(AddCellEffect)

  eng::Ref<eng::Text> label;

  template <class V>
  void Fields(V& v) {
    v("label", label);
  }

  void ShowAddCellEffect(int cell);
  const std::string& shownText() const { return shownText_; }
  int showCount() const { return showCount_; }

 private:
  std::string shownText_;
  int showCount_ = 0;
};

}  // namespace game
