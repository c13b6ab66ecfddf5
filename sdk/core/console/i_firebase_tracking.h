#pragma once
// The analytics service's global interface. The console only asks whether one is registered.
#include "engine/data/interface_info.h"
#include "sdk/core/services/global_service.h"

namespace quarlo {

class IFirebaseTracking : public IGlobalService<IFirebaseTracking> {
 public:
  SF_INTERFACE("Quarlo.IFirebaseTracking")
  // Abstract with no operations of its own yet: services are keyed by abstract interfaces.
  virtual ~IFirebaseTracking() = 0;
};

inline IFirebaseTracking::~IFirebaseTracking() = default;

}  // namespace quarlo
