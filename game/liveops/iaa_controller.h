#pragma once
// The game's ad controller, a persistent singleton. So far it keeps the banner's state and hands
// banner calls to the ad service when one is registered.
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class IAAController : public eng::Component {
  SF_TYPE(IAAController)

  static IAAController* Instance() { return eng::CurrentInstance<IAAController>(); }

  bool bannerShowing() const { return bannerShowing_; }

  void ShowBanner();
  void HideBanner();

  void Awake() override;
  void OnDestroy() override;

 private:

  bool bannerShowing_ = false;
};

}  // namespace game
