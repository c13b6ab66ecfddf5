#pragma once
// Small services and helpers shared by the package's tests.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/register_type.h"
#include "sdk/core/ads/i_ad_service.h"

namespace quarlo::test {

// The text of each captured line at that level, in order.
inline std::vector<std::string> LinesAt(const eng::LogCapture& log, eng::LogLevel level) {
  std::vector<std::string> out;
  for (const eng::LogLine& line : log.Lines()) {
    if (line.level == level) out.push_back(line.text);
  }
  return out;
}

// A settings-asset folder of its own for one test: write files, then point the asset index at
// it; the index is reset again when it goes.
class AssetDir {
 public:
  AssetDir();
  ~AssetDir();
  AssetDir(const AssetDir&) = delete;
  AssetDir& operator=(const AssetDir&) = delete;

  void Write(const std::string& relativePath, const std::string& json);
  // Indexes what was written into world's data set (Assets::SetDataDir).
  void Use(eng::World& world);

 private:
  std::filesystem::path root_;
};

// Every object with that name in the world's loaded scenes, at any depth.
int CountObjectsNamed(const eng::World& world, const std::string& name);

template <class Base>
class FakeAdService : public Base, public IAdService {
 public:
  void Init() override {}
  bool IsInterstitialReady() override { return false; }
  bool ShowInterstitial(const std::string&, std::function<void()> onClose) override {
    if (onClose) onClose();
    return false;
  }
  bool IsRewardedVideoReady() override { return false; }
  void ShowRewardedVideo(const std::string&, std::function<void()>) override {}
  bool IsBannerShowing() override { return false; }
  void ShowBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
};

// An ad service outside any world.
class PlainAdService final : public FakeAdService<eng::Object> {
  SF_TYPE(PlainAdService)
};

// An ad service that lives on a game object.
class AdServiceComponent final : public FakeAdService<eng::Component> {
  SF_TYPE(AdServiceComponent)
};

// A second service interface, which the fakes above do not implement.
class ITracker : public IGlobalService<ITracker> {
 public:
  SF_INTERFACE("Tests.ITracker")
  virtual ~ITracker() = default;
  virtual void Track() = 0;
};

// An engine object the type registry does not know.
class UnregisteredObject final : public eng::Object {};

}  // namespace quarlo::test
