#pragma once
// A game scene as the UI widgets see it: the registry, configuration, time manager, the save data
// over the shipped assets, a root canvas on the 1920 x 1080 reference screen, and the phone's
// clock at a chosen local time. Panels come from the shipped templates.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/assets.h"
#include "engine/data/templates.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/game_config.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/player/damage/health.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"
#include "platform/services/service_hub.h"
#include "sdk/core/ads/i_ad_service.h"
#include "sdk/core/services/service_locator.h"
#include "tests/support/world_fixture.h"

namespace game::test {

// A rewarded video that is always ready and earns or not as told.
class FakeAds : public eng::Object, public quarlo::IAdService {
  SF_TYPE(FakeAds)
 public:
  bool earns = true;
  std::vector<std::string> rewardedAt;

  void Init() override {}
  bool IsInterstitialReady() override { return false; }
  bool ShowInterstitial(const std::string&, std::function<void()> onClose) override {
    if (onClose) onClose();
    return false;
  }
  bool IsRewardedVideoReady() override { return true; }
  void ShowRewardedVideo(const std::string& placement, std::function<void()> onReceive) override {
    rewardedAt.push_back(placement);
    if (earns && onReceive) onReceive();
  }
  bool IsBannerShowing() override { return false; }
  void ShowBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
};

// Holds each interstitial open until the test closes it; a rewarded video is ready or not, and
// earns or not, as told.
class HeldAds final : public eng::Object, public quarlo::IAdService {
  SF_TYPE(HeldAds)
 public:
  void Init() override {}
  bool IsInterstitialReady() override { return true; }
  bool ShowInterstitial(const std::string& placement, std::function<void()> onClose) override {
    interstitials.push_back(placement);
    pending.push_back(std::move(onClose));
    return true;
  }
  bool IsRewardedVideoReady() override { return ready; }
  void ShowRewardedVideo(const std::string& placement, std::function<void()> onReceive) override {
    rewarded.push_back(placement);
    if (earns && onReceive) onReceive();
  }
  bool IsBannerShowing() override { return false; }
  void ShowBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}

  void CloseAll() {
    std::vector<std::function<void()>> closing;
    closing.swap(pending);
    for (auto& close : closing)
      if (close) close();
  }

  bool ready = true;  // a rewarded video is loaded
  bool earns = true;  // it is watched to the end
  std::vector<std::string> interstitials;
  std::vector<std::string> rewarded;
  std::vector<std::function<void()>> pending;
};

class UiFixture : public eng::test::WorldFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The phone's local clock reads this ("2026-12-27T10:00:00") from now on.
  void SetLocalTime(const std::string& iso);
  // A copy of a shipped panel under the canvas.
  eng::GameObject& Panel(const std::string& templateName);
  // A hero of side 1 held by an unspawning spawner in the registry; spawned sets the spawner's
  // player, as spawning would.
  void MakeHero(bool spawned);
  // The object named by a path below root ("Panel/Claim").
  static eng::GameObject& Child(eng::GameObject& root, const std::string& path);

  SceneReferences* refs = nullptr;
  GameConfig* config = nullptr;
  TimeManager* time = nullptr;
  SceneUIManager* shell = nullptr;
  UserData* user = nullptr;
  eng::GameObject* canvas = nullptr;
  PlayerSpawner* spawner = nullptr;
  PlayerManager* hero = nullptr;
  Health* heroHealth = nullptr;
};

}  // namespace game::test
