/*
 * Ties a text to an image so that the text follows the image's fill; the fill is only read here,
 * so moving it is left to other code.
 */
#pragma once
// A percentage under a fill: 0.4567 reads "45.7%".
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class ProgressBar : public eng::Component {
  SF_TYPE(ProgressBar)

  eng::Ref<eng::Image> progress;
  eng::Ref<eng::Text> progressText;

  template <class V>
  void Fields(V& v) {
    v("progress", progress);
    v("progressText", progressText);
  }

  void Update() override;

  // The value is not clamped: 1.2 reads "120.0%".
  static std::string Percent(float fill);
};

}  // namespace game
