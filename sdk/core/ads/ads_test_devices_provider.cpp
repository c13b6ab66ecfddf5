#include "sdk/core/ads/ads_test_devices_provider.h"

SF_REGISTER(quarlo::AdsTestDevicesProvider, "Quarlo.AdsTestDevicesProvider", SF_BASES(eng::Asset));

namespace quarlo {

std::vector<std::string> AdsTestDevicesProvider::TestDevices(const eng::World& world) {
  // A build without the asset has no test devices; that is not worth a log line.
  if (!IsExist(world)) return {};
  const AdsTestDevicesProvider* asset = Instance(world);
  return asset ? asset->testDevices : std::vector<std::string>{};
}

}  // namespace quarlo
