#pragma once
// A row of stars: the first n lit, the rest dim.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"

namespace game {

class StarBox : public eng::Component {
  SF_TYPE(StarBox)

  std::vector<eng::Ref<eng::Image>> stars;
  std::string starDisable;
  std::string starEnable;

  template <class V>
  void Fields(V& v) {
    v("stars", stars);
    v("starDisable", starDisable);
    v("starEnable", starEnable);
  }

  // n from 0 to the number of stars; any other n changes nothing.
  void SetStars(int star);
};

}  // namespace game
