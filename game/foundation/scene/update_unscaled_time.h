#pragma once
// Feeds real time to its object's renderer as "_UnscaledTime", so a shader animated by it keeps
// moving while the game is slowed or paused.
#include <string_view>

#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

inline constexpr std::string_view kUnscaledTimeProperty = "_UnscaledTime";

class UpdateUnscaledTime : public eng::Component {
  SF_TYPE(UpdateUnscaledTime)

  int index = 0;  // which of the renderer's materials receives the time

  template <class V>
  void Fields(V& v) {
    v("index", index);
  }

  void Update() override;

 private:
  bool warned_ = false;
};

}  // namespace game
