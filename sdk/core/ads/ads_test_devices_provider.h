#pragma once
// The advertising identifiers of the test devices of a build ("AdsTestDevicesProvider").
#include <string>
#include <vector>

#include "engine/data/fields.h"
#include "engine/data/register_type.h"
#include "sdk/core/settings/scriptable_setting.h"

namespace quarlo {

class AdsTestDevicesProvider : public ScriptableSetting<AdsTestDevicesProvider> {
  SF_TYPE(AdsTestDevicesProvider)

  // The list of world's asset, or none when the build has no such asset.
  static std::vector<std::string> TestDevices(const eng::World& world);

  template <class V>
  void Fields(V& v) {
    v("testDevices", testDevices);
  }

  std::vector<std::string> testDevices;
};

}  // namespace quarlo
