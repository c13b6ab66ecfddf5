#pragma once
// Remote configuration's global interface. The console only asks whether one is registered.
#include "engine/data/interface_info.h"
#include "sdk/core/services/global_service.h"

namespace quarlo {

class IRemoteConfig : public IGlobalService<IRemoteConfig> {
 public:
  SF_INTERFACE("Quarlo.IRemoteConfig")
  // Abstract with no operations of its own yet: services are keyed by abstract interfaces.
  virtual ~IRemoteConfig() = 0;
};

inline IRemoteConfig::~IRemoteConfig() = default;

}  // namespace quarlo
