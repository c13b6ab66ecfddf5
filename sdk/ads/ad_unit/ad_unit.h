#pragma once
// One mediation ad unit on its own: loads it, shows it after a delay, follows its callbacks
// through the states of EAdUnitState and reports each funnel step as "ad_track". The game's own
// ads go through the competing loaders; this model is there for whoever wants single units (the
// ad debug panel lists those that a registered provider hands it).
//
// Units are shared: the callbacks registered for the unit's id keep only a weak hold on it, so
// a unit that is let go simply stops answering. Call Init once, after the id is set. A unit
// belongs to the world whose mediation service it uses; the world outlives it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/ad_info.h"
#include "sdk/ads/ad_unit/e_ad_unit_state.h"
#include "sdk/core/ads/e_ad_format.h"

namespace eng {
class World;
}

namespace quarlo::advertisement::max {

class AdUnit : public std::enable_shared_from_this<AdUnit> {
 public:
  using AdAction = std::function<void(const AdInfo&)>;
  // The error is absent when the load was refused because the loaded ad is still ready.
  using ErrorAction = std::function<void(const ErrorInfo*)>;

  explicit AdUnit(eng::World& world) : world_(&world) {}
  virtual ~AdUnit() = default;

  virtual EAdFormat Format() const = 0;
  // Ready only once a load has been asked for and the mediation service has the ad.
  bool IsReady() const { return _firstLoad && IsReadyInternal(); }

  void Init() { RegisterCallback(); }
  void SetAdId(std::string id) { AdId = std::move(id); }
  void SetIdentifier(std::string identifier) { Identifier = std::move(identifier); }
  // The chance of a made-up failure where the engine's editor runs the game; this build has no
  // editor, so it is kept only as a setting of the unit.
  void SetEditorLoadFailChange(float chance) { _editorLoadFailChange = chance; }
  void SetBidPrice(double price) { BidPrice = price; }
  void SetOnClose(std::function<void()> action) { _onClose = std::move(action); }
  void SetOnShowSuccess(AdAction action) { _onShowSuccess = std::move(action); }
  void SetOnShowFail(ErrorAction action) { _onShowFail = std::move(action); }

  void Load(AdAction onSuccess, ErrorAction onFail);
  // Whether the show was started; the ad itself goes up after ShowDelay seconds of game time.
  bool Show();

  std::string AdId;
  std::string Identifier;
  EAdUnitState State = EAdUnitState::None;
  double Ecpm = 0;
  std::optional<AdInfo> Info;  // the loaded ad, until it is displayed
  bool IsLoading = false;
  double BidPrice = 0;

  int loadAttempts() const { return _loadAttempts; }
  float editorLoadFailChange() const { return _editorLoadFailChange; }

 protected:
  eng::World& world() const { return *world_; }

  virtual bool IsReadyInternal() const = 0;
  virtual void InternalLoad() = 0;
  virtual void InternalShow() = 0;
  virtual float ShowDelay() const = 0;
  // The handlers of the unit's id; a kind adds its own after these.
  virtual void RegisterCallback();

  // Takes the action out before running it, so that an action that sets a new one keeps it.
  template <class F, class... Args>
  static void RunAndClear(F& action, Args&&... args) {
    F taken = std::move(action);
    action = nullptr;
    if (taken) taken(std::forward<Args>(args)...);
  }

 private:
  void OnLoaded(const AdInfo& ad);
  void OnLoadFailed(const ErrorInfo& error);
  void OnDisplayed(const AdInfo& ad);
  void OnDisplayFailed(const ErrorInfo& error);
  void OnHidden(const AdInfo& ad);
  void OnClicked(const AdInfo& ad);

  eng::World* world_;
  bool _firstLoad = false;
  int _loadAttempts = 0;
  float _editorLoadFailChange = 0;
  AdAction _onLoadSuccess;
  ErrorAction _onLoadFail;
  AdAction _onShowSuccess;
  ErrorAction _onShowFail;
  std::function<void()> _onClose;
};

}  // namespace quarlo::advertisement::max
