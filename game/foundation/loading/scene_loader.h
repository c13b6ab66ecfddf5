#pragma once
// Sends a start that does not begin in the loading scene through it first. The first one lives
// for the rest of the run; a later copy removes its own object.
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class SceneLoader : public eng::Component {
  SF_TYPE(SceneLoader)

  static SceneLoader* instance(const eng::World& world) {
    return eng::CurrentInstance<SceneLoader>(world);
  }

  void Awake() override;
  void OnDestroy() override;

 private:
};

// A scene may carry it; it has nothing to do.
class MenuManager : public eng::Component {
  SF_TYPE(MenuManager)
};

}  // namespace game
