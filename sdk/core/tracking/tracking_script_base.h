#pragma once
// Base of the event objects that send themselves through the analytics service registered in
// the world they report from.
#include "sdk/core/tracking/i_tracking_script.h"

namespace eng {
class World;
}

namespace quarlo {

class TrackingScriptBase : public ITrackingScript {
 public:
  explicit TrackingScriptBase(eng::World& world) : world_(&world) {}

  // Through the global analytics service; without one the lookup logs its error and the event
  // is dropped.
  void Track() const;

  eng::World& world() const { return *world_; }

 private:
  eng::World* world_;
};

}  // namespace quarlo
