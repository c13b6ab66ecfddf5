#pragma once
// Remote configuration's global interface: whether a fetch has been read, and any remote value
// as text. The console only asks whether one is registered.
#include <string>
#include <string_view>

#include "engine/data/interface_info.h"
#include "sdk/core/services/global_service.h"

namespace quarlo {

class IRemoteConfig : public IGlobalService<IRemoteConfig> {
 public:
  SF_INTERFACE("Quarlo.IRemoteConfig")
  virtual ~IRemoteConfig() = default;

  virtual bool IsDataFetched() const = 0;
  // defaultValue until a fetch has been read; afterwards the service's value for key as text.
  virtual std::string GetRemoteConfigData(std::string_view key,
                                          std::string_view defaultValue) const = 0;
};

}  // namespace quarlo
