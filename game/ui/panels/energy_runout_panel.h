#pragma once
// The panel the save data shows when energy is spent with neither energy nor a cell left. The
// game is paused while it shows. Either button closes it at once; the video button also asks for
// a rewarded video whose reward is three energy cells, which comes later or never.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class EnergyRunoutPanel : public eng::Component {
  SF_TYPE(EnergyRunoutPanel)

  static constexpr const char* kVideoPlacement = "RW_EXP_BOOSTER";
  static constexpr int kVideoCells = 3;

  void OnEnable() override;
  void OnDisable() override;

  // Buttons: watchAds true for the video, false to just close.
  void ClosePanel(bool watchAds);
};

}  // namespace game
