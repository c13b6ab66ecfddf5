#pragma once
// A scene's fog, ambient light and sun, placed as an object in the scene file. When it is enabled
// it writes its values into the world's environment (RenderScene::environment), which is what the
// window draws with; changing them later through the setters writes through while it is live.
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/render_scene/environment.h"

namespace eng {

class RenderSettings : public Component {
  SF_TYPE(RenderSettings)

  template <class V>
  void Fields(V& v) {
    values_.Fields(v);
  }

  const Environment& values() const { return values_; }
  void SetValues(const Environment& values);

  void OnEnable() override;

 private:
  Environment values_;
};

}  // namespace eng
