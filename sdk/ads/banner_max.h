#pragma once
// The game's one mediation banner: an adaptive banner at the bottom centre, created once and
// then shown or hidden to follow the game's last request. Every time the banner loads the last
// request is applied again, so a banner that loads before the game has asked for it stays
// hidden.
//
// IsBannerShowing stays false until the banner's first paid impression is reported, even while
// it is on screen; after that it follows the show and hide requests at once.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace quarlo::advertisement::max {

class BannerMax {
 public:
  static constexpr const char* kPosition = "BottomCenter";

  // The banner of world's mediation service; the world outlives it.
  explicit BannerMax(eng::World& world) : world_(&world) {}
  BannerMax(const BannerMax&) = delete;
  BannerMax& operator=(const BannerMax&) = delete;
  ~BannerMax();

  // Stores the id, subscribes to the banner's loaded and paid reports and creates the banner.
  void Init(const std::string& bannerId);
  void Show();
  void Hide();
  // The requested visibility stays: a later Show creates the banner again.
  void DestroyBanner();

  bool IsBannerShowing() const { return _isBannerShowing.value_or(false); }
  // The last visibility the game asked for, if any.
  std::optional<bool> RequestedVisibility() const { return _flagBannerShow; }

  std::string BannerId;

 private:
  void CreateBanner();
  void ApplyRequestedVisibility();
  void ReallyShow();
  void ReallyHide();
  void OnBannerLoaded(const std::string& adUnitId);
  void OnBannerDisplayed(const std::string& adUnitId);

  eng::World* world_;
  std::optional<bool> _isBannerShowing;
  std::optional<bool> _flagBannerShow;
  bool _initialized = false;
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace quarlo::advertisement::max
