/*
 * Keeps a single panel per world and controls when it shows and what it may send. Awake claims the
 * world's instance slot, Open raises visible_, and the static queries reach the panel through that
 * slot. AddRevenue runs the field's text through ReadAmount and passes an accepted amount to the
 * ad controller as a paid event, so no unchecked number gets there.
 */
#include "game/ui/dev_overlay/game_data_overlay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/instance_slot.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/number_format.h"
#include "game/foundation/devtools/developer_run.h"
#include "game/liveops/iaa_controller.h"
#include "sdk/core/ads/ad_events.h"
#include "sdk/core/console/sdk_debugger.h"

SF_REGISTER(game::GameDataOverlay, "Mirelab.GameDataOverlay", SF_BASES(eng::Component));

namespace game {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

// The checks run from form to size, and the first failure decides the result: "abc" is NotANumber,
// "-1" is Negative, and "11" with a cap of 10 is OverCap.
GameDataOverlay::Amount GameDataOverlay::ReadAmount(std::string_view text, double cap,
                                                    double& outAmount) {
  const std::string_view number = Trimmed(text);
  if (number.empty()) return Amount::NotANumber;
  double value = 0;
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, value, std::chars_format::general);
  // A number too large for a double is still a number, just not one we take.
  if (error == std::errc::result_out_of_range && stop == end) return Amount::NotFinite;
  // Parsing must reach the end of the text, so "1,5" stops at the comma and is refused.
  if (error != std::errc{} || stop != end) return Amount::NotANumber;
  // from_chars also accepts "inf" and "nan", which pass the checks above and are caught here.
  if (!std::isfinite(value)) return Amount::NotFinite;
  if (value < 0) return Amount::Negative;
  // Written as a negation so that a cap that is not a number refuses the amount instead of letting
  // it through.
  if (!(value <= cap)) return Amount::OverCap;
  outAmount = value + 0.0;  // -0 reads as 0
  return Amount::Accepted;
}

GameDataOverlay* GameDataOverlay::instance(const eng::World& world) {
  return eng::CurrentInstance<GameDataOverlay>(world);
}

bool GameDataOverlay::Open(eng::World& world) {
  if (!DeveloperRun::On(world)) return false;
  GameDataOverlay* overlay = Of(world);
  if (!overlay) return false;
  overlay->visible_ = true;
  return true;
}

bool GameDataOverlay::IsVisible(const eng::World& world) {
  const GameDataOverlay* overlay = instance(world);
  return overlay && overlay->shown();
}

GameDataOverlay* GameDataOverlay::Of(eng::World& world) {
  return eng::InstanceSlotOf<GameDataOverlay>(world).Get();
}

// The run is checked on each query, not just in Open, so a raised visible_ alone never shows the
// panel.
bool GameDataOverlay::shown() const { return visible_ && DeveloperRun::On(world()); }

void GameDataOverlay::ShowSdkDebugger() {
  visible_ = false;
  quarlo::SdkDebugger::Show(world());
}

GameDataOverlay::Amount GameDataOverlay::AddRevenue() {
  double amount = 0;
  // A negative maxRevenue becomes a cap of 0, which leaves 0 as the only accepted amount.
  const Amount read = ReadAmount(AddRevene, std::max(0.0, maxRevenue), amount);
  switch (read) {
    case Amount::Accepted:
      break;
    case Amount::NotANumber:
      return read;  // not a number: nothing happens
    case Amount::NotFinite:
    case Amount::Negative:
    case Amount::OverCap:
      eng::Log::Warning("Game Data Overlay: revenue must be a finite amount from 0 to " +
                        eng::FormatNumber(std::max(0.0, maxRevenue), "0.00") +
                        " USD; nothing added");
      return read;
  }
  // The result describes the reading of the field: it is Accepted even when there is no controller
  // to receive the event.
  if (IAAController* ads = IAAController::Instance(world())) {
    ads->OnAdRevenuePaidEvent(quarlo::AdPaidEvent{quarlo::EAdFormat::None, amount});
  }
  return read;
}

GameDataOverlay::Fit GameDataOverlay::FitScreen(float screenWidth, float screenHeight) {
  Fit fit;
  // The smaller ratio keeps the whole layout on screen. At 2560 x 1080 the ratios are 1.33 and 1,
  // so the scale is 1 and the offset 320 across, 0 down.
  fit.scale = std::min(screenWidth / kReferenceWidth, screenHeight / kReferenceHeight);
  // The negated test also catches a scale that is not a number, along with zero or negative screen
  // sizes.
  if (!(fit.scale > 0)) fit.scale = 0;
  fit.offset = {(screenWidth - fit.scale * kReferenceWidth) / 2,
                (screenHeight - fit.scale * kReferenceHeight) / 2};
  return fit;
}

void GameDataOverlay::Awake() {
  // A later overlay destroys its whole object and returns before it can be marked to survive scene
  // loads.
  if (!eng::InstanceSlotOf<GameDataOverlay>(world()).KeepFirst(*this)) {
    world().Destroy(gameObject());
    return;
  }
  world().DontDestroyOnLoad(gameObject());
  visible_ = false;
}

void GameDataOverlay::OnDestroy() { eng::ReleaseInstance(world(), *this); }

}  // namespace game
