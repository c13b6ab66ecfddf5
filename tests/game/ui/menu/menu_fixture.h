#pragma once
// The hero menu's world: the UI fixture's scene with an ad controller over scripted ads, the
// shell wired to a HUD, a menu and a rating dialog, and helpers that read the analytics events
// the services were sent.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/foundation/items/item_base.h"
#include "game/liveops/iaa_controller.h"
#include "game/player/input/input_manager.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {

// Interstitials run their continuation at once; rewarded videos earn or not as told, or are
// held until the test hands out the reward.
class MenuAds final : public eng::Object, public quarlo::IAdService {
  SF_TYPE(MenuAds)
 public:
  void Init() override {}
  bool IsInterstitialReady() override { return true; }
  bool ShowInterstitial(const std::string& placement, std::function<void()> onClose) override {
    interstitials.push_back(placement);
    if (onClose) onClose();
    return true;
  }
  bool IsRewardedVideoReady() override { return true; }
  void ShowRewardedVideo(const std::string& placement, std::function<void()> onReceive) override {
    rewarded.push_back(placement);
    if (hold) {
      held.push_back(std::move(onReceive));
    } else if (earns && onReceive) {
      onReceive();
    }
  }
  bool IsBannerShowing() override { return false; }
  void ShowBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}

  // Rewards the held videos, oldest first.
  void EarnHeld() {
    std::vector<std::function<void()>> due;
    due.swap(held);
    for (auto& reward : due)
      if (reward) reward();
  }

  bool earns = true;
  bool hold = false;
  std::vector<std::string> interstitials;
  std::vector<std::string> rewarded;
  std::vector<std::function<void()>> held;
};

// Counts how often it was granted.
class CountingReward : public ItemBase {
  SF_TYPE(CountingReward)
 public:
  int used = 0;
  bool UseItem(eng::World&) override {
    ++used;
    return true;
  }
};

class MenuFixture : public UiFixture {
 protected:
  void SetUp() override;

  // The clips of the shipped data play, and analytics records are logged (pages whose purchases
  // are reported need it).
  void PlayClipsAndLogAnalytics();
  // Analytics events sent under this name so far.
  int EventCount(const std::string& name);
  void Press(eng::GameObject& root, const std::string& path);
  static bool Shown(eng::GameObject& root, const std::string& path) {
    return Child(root, path).activeInHierarchy();
  }
  static bool Usable(eng::GameObject& root, const std::string& path);
  static std::string TextOf(eng::GameObject& root, const std::string& path);
  // The controller raises its shield for a moment of real time before it asks for the ad.
  void UntilAdAsked() { StepSeconds(controller->waitForAdsBreak + 0.05f); }

  MenuAds ads;
  IAAController* controller = nullptr;
  InputManager* input = nullptr;
  eng::GameObject* hud = nullptr;
  eng::GameObject* menu = nullptr;
  eng::GameObject* rateUs = nullptr;
  eng::GameObject* overlay = nullptr;
};

}  // namespace game::test
