#pragma once
// The stop-the-car hints: the zip and attack buttons show their chase variant while the
// runaway car may be zipped onto or is being ridden, in place of their usual one. The zip hint
// takes the car's off-screen marker away while it shows; hiding it brings the marker back,
// except while the hero rides the car.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/shell/mission_hud.h"
#include "game/ui/button_unlocker.h"

namespace game {

class StopRacingMissionUI : public eng::Component, public IStopCarHud {
  SF_TYPE(StopRacingMissionUI)

  eng::Ref<eng::GameObject> zipMission;
  eng::Ref<eng::GameObject> zipGame;
  eng::Ref<eng::GameObject> attackMission;
  eng::Ref<eng::GameObject> attackGame;
  eng::Ref<ButtonValidator> validator;
  eng::InterfaceRef<IZipCar> car;  // the car last set by the stop-the-car mission

  template <class V>
  void Fields(V& v) {
    v("zipMission", zipMission);
    v("zipGame", zipGame);
    v("attackMission", attackMission);
    v("attackGame", attackGame);
    v("validator", validator);
  }

  void ShowZip() override;
  void HideZip() override;
  void ShowAttack() override;
  void HideAttack() override;
  void SetCar(eng::InterfaceRef<IZipCar> theCar) override { car = theCar; }

 private:
  void SetCarMarker(bool on) const;
  void Validate() const;
};

}  // namespace game
