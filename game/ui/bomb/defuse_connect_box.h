#pragma once
// One needle of the connect-the-needles minigame: it spins at its own speed from a random angle,
// on real time; stopped within 20 degrees of the top it snaps to the top and its connector fills
// over two seconds of real time, then counts for the panel. Stopped anywhere else it restarts every
// needle of the panel.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"

namespace game {

class DefusePanelConnect;

class DefuseConnectBox : public eng::Component {
  SF_TYPE(DefuseConnectBox)

  static constexpr float kWindow = 20;     // degrees either side of the top, exclusive
  static constexpr float kMinSpeed = 100;  // degrees a second
  static constexpr float kMaxSpeed = 230;
  static constexpr float kFillStep = 0.01f;  // per physics step's length of real time

  eng::Ref<eng::Transform> rotator;
  eng::Ref<eng::Image> progressFiller;
  eng::Ref<eng::Image> circle;
  eng::Ref<eng::Image> connector;
  std::string connectorDone;  // the connector's sprite once the needle is in
  eng::Ref<DefusePanelConnect> panel;
  bool success = false;
  bool stopped = false;

  template <class V>
  void Fields(V& v) {
    v("rotator", rotator);
    v("progressFiller", progressFiller);
    v("circle", circle);
    v("connector", connector);
    v("connectorDone", connectorDone);
  }

  void OnEnable() override;
  // The needle's button.
  void OnStopClicked();

  // The needle's angle about z, in degrees from 0 up to 360.
  float angle() const { return angle_; }
  void SetAngle(float degrees);

  // Whether a needle stopped at this angle (any number of turns) is at the top.
  static bool InWindow(float degrees);
  // A colour of the hue (0 to 1 round the wheel) at full saturation and brightness.
  static eng::Color HueColor(float hue);

 private:
  eng::Routine Spin();
  eng::Routine Fill();
  eng::RoutineHandle spin_{};
  float angle_ = 0;
  float speed_ = 0;
};

}  // namespace game
