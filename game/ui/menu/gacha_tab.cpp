/*
 * Sells gacha pulls for cash or a watched video, grants the rewards and then plays the show. Both
 * ways in lead to Gacha, which draws, grants and saves before Reveal shows anything, so the show
 * is display only. The phase goes from Idle to Pulling to Showing, and DropResult returns it to
 * Idle, where a new pull can be asked for. Two stored counters force an epic or legendary draw
 * after a long enough run without one.
 */
#include "game/ui/menu/gacha_tab.h"

#include <limits>

#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "game/foundation/items/item_base.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/liveops/iaa_controller.h"
#include "game/liveops/local_date.h"
#include "game/ui/item.h"
#include "game/ui/menu/reward_cells.h"
#include "platform/services/analytics_backend.h"
#include "sdk/core/runner/local_services.h"

namespace game {

namespace {

bool HasTier(const std::vector<GachaItem>& pool, int tier) {
  for (const GachaItem& entry : pool)
    if (entry.tier == tier) return true;
  return false;
}

// How many draws a cash button buys: the count its binding passes, one when it passes none.
int DrawsOf(const eng::Button& button) {
  // The count is read from the button's own binding, so the price check matches what a press will
  // buy. The operation name here must stay the same as the registered one.
  for (const eng::UiCall& call : button.onClick.calls())
    if (call.operation == "GachaCash") return call.intArg;
  return 1;
}

void SetUsable(const eng::Ref<eng::Button>& button, bool usable) {
  if (eng::Button* b = button.Get()) b->SetInteractable(usable);
}

}  // namespace

std::string GachaTab::FieldProblem() const {
  std::string problem = PoolProblem(gachaItems);
  if (!problem.empty()) return "gachaItems: " + problem;
  // ForcedEntry finds nothing for a tier the pool lacks, and the guaranteed draw would then turn
  // into an ordinary weighted one.
  if (!HasTier(gachaItems, GachaItem::kEpic))
    return "gachaItems: the forced epic draw needs an entry of tier 2";
  if (!HasTier(gachaItems, GachaItem::kLegendary))
    return "gachaItems: the forced legendary draw needs an entry of tier 3";
  return {};
}

int GachaTab::FreePullsUsedToday() const {
  // Each day has its own key, so a new day reads 0 without any reset.
  return eng::Prefs::GetInt(world(), TodayKeyText(world()), 0);
}

void GachaTab::OnEnable() {
  // Counters start at 1, the same value a hit resets them to.
  currentPityEpic_ = eng::Prefs::GetInt(world(), kPityEpicKey, 1);
  currentPityLegendary_ = eng::Prefs::GetInt(world(), kPityLegendaryKey, 1);
  phase_ = Phase::Idle;
  if (GachaRubik* cube = rubikCube.Get()) cube->gameObject().SetActive(true);
  if (eng::GameObject* camera = gachaCamera.Get()) camera->SetActive(true);
  SlideCamera(kCameraAsideX);
  ShowFreePulls(FreePullsUsedToday());
  SetCashButtons();
}

void GachaTab::OnOnDisable() {
  HeroPropTab::OnOnDisable();
  if (GachaRubik* cube = rubikCube.Get()) cube->gameObject().SetActive(false);
  if (eng::GameObject* camera = gachaCamera.Get()) camera->SetActive(false);
  // What was drawn is granted already: a show cut short only loses its cells.
  DropResult();
}

void GachaTab::ShowFreePulls(int used) {
  if (eng::Text* text = freeText.Get())
    text->SetText("FREE (" + std::to_string(kFreePullsPerDay - used) + "/3)");
  SetUsable(gachaFreeBtn, used < kFreePullsPerDay);
}

void GachaTab::SetCashButtons() {
  const UserData* user = SceneUserData(world());
  const int cash = user ? user->cash() : 0;
  for (const eng::Ref<eng::Button>* ref : {&gachaSingleBtn, &gachaMultiBtn}) {
    const eng::Button* button = ref->Get();
    if (!button) continue;
    // Multiplied as long long so that a large count cannot overflow. A count of 0 or less gives no
    // positive price and leaves the button unusable, as does cash below the price.
    const long long price = static_cast<long long>(DrawsOf(*button)) * kDrawPrice;
    SetUsable(*ref, price > 0 && cash >= price);
  }
}

void GachaTab::SlideCamera(float x) {
  if (eng::GameObject* camera = gachaCamera.Get())
    eng::Tween::LocalMoveX(camera->transform(), x, kCameraSlideSeconds).SetRealTime();
}

void GachaTab::GachaRewarded() {
  if (phase_ != Phase::Idle || FreePullsUsedToday() >= kFreePullsPerDay) return;
  IAAController* ads = IAAController::Instance(world());
  if (!ads) return;
  // The tab may be gone by the time the video ends, so the callback holds a reference and checks
  // it.
  eng::Ref<GachaTab> self(this);
  ads->ShowRewardAds(
      [self] {
        GachaTab* tab = self.Get();
        if (!tab) return;
        // Counted again now: another video may have paid out meanwhile, or the day changed.
        const int used = tab->FreePullsUsedToday();
        if (used >= kFreePullsPerDay) {
          tab->ShowFreePulls(used);
          return;
        }
        // The pull is counted and saved before it is drawn. The phase is not tested again here,
        // since Reveal can take a reward in any phase.
        eng::Prefs::SetInt(tab->world(), TodayKeyText(tab->world()), used + 1);
        eng::Prefs::Save(tab->world());
        tab->ShowFreePulls(used + 1);
        tab->Gacha(1);
      },
      kFreePlacement);
}

void GachaTab::GachaCash(int count) {
  // The division keeps count * kDrawPrice within int. A count of 0 or less is refused before it
  // could turn into a zero or negative price.
  if (phase_ != Phase::Idle || count <= 0 || count > std::numeric_limits<int>::max() / kDrawPrice)
    return;
  UserData* user = SceneUserData(world());
  if (!user || !user->ConsumeCash(count * kDrawPrice)) return;
  Gacha(count);
  // The cash has changed through the payment, and perhaps through the rewards too.
  SetCashButtons();
}

void GachaTab::Gacha(int count) {
  std::vector<Drawn> drawn;
  for (int i = 0; i < count; ++i) {
    bool weighted = false;
    const int entry = DrawOne(weighted);
    eng::Prefs::SetInt(world(), kPityEpicKey, currentPityEpic_);
    eng::Prefs::SetInt(world(), kPityLegendaryKey, currentPityLegendary_);
    if (entry >= 0) drawn.push_back({entry, weighted});
  }
  // Granted now, last drawn first, and saved with the counters.
  for (std::size_t i = drawn.size(); i-- > 0;) {
    if (ItemBase* reward = gachaItems[static_cast<std::size_t>(drawn[i].entry)].itemData)
      reward->UseItem(world());
  }
  eng::Prefs::Save(world());
  // A video's reward can arrive while the tab is hidden; it is granted all the same, just not
  // shown.
  if (gameObject().activeInHierarchy()) Reveal(drawn);
}

// Picks evenly among the tier's entries and ignores their weights, so an entry of weight 0 can
// come up here. The upper end of Range is left out: three candidates give 0 to 2.
int GachaTab::ForcedEntry(int tier) {
  std::vector<int> candidates;
  for (std::size_t i = 0; i < gachaItems.size(); ++i)
    if (gachaItems[i].tier == tier) candidates.push_back(static_cast<int>(i));
  if (candidates.empty()) return -1;
  const int pick = world().random().Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<std::size_t>(pick)];
}

int GachaTab::DrawOne(bool& weighted) {
  weighted = false;
  // Legendary is tested first. A forced draw resets its own counter and leaves the other alone, so
  // when both are due the epic follows on the next draw. As counters start at 1, a limit of 10
  // would be reached after nine misses, making the tenth draw the forced one.
  if (currentPityLegendary_ >= kLegendaryPity) {
    const int entry = ForcedEntry(GachaItem::kLegendary);
    if (entry >= 0) {
      currentPityLegendary_ = 1;
      return entry;
    }
  }
  if (currentPityEpic_ >= kEpicPity) {
    const int entry = ForcedEntry(GachaItem::kEpic);
    if (entry >= 0) {
      currentPityEpic_ = 1;
      return entry;
    }
  }
  weighted = true;
  const int entry = WeightedDraw(gachaItems, world().random());
  if (entry >= 0) {
    const int tier = gachaItems[static_cast<std::size_t>(entry)].tier;
    if (tier == GachaItem::kLegendary) {
      // A weighted hit resets its own tier and counts as a miss for the other, so a legendary
      // still brings the forced epic closer.
      currentPityLegendary_ = 1;
      ++currentPityEpic_;
    } else if (tier == GachaItem::kEpic) {
      ++currentPityLegendary_;
      currentPityEpic_ = 1;
    } else {
      ++currentPityLegendary_;
      ++currentPityEpic_;
    }
  }
  quarlo::LocalServices(world()).analytics().LogEvent(kDrawEvent, {});
  return entry;
}

void GachaTab::Reveal(const std::vector<Drawn>& drawn) {
  if (phase_ == Phase::Showing) {
    // A reward that arrived while a result shows joins it.
    for (const Drawn& d : drawn) SpawnItem(gachaItems[static_cast<std::size_t>(d.entry)]);
    return;
  }
  // During Pulling the new draws only join the queue, because a second routine would show the same
  // entries twice.
  toReveal_.insert(toReveal_.end(), drawn.begin(), drawn.end());
  if (phase_ == Phase::Pulling) return;  // the running show takes them too
  phase_ = Phase::Pulling;
  if (GachaRubik* cube = rubikCube.Get()) cube->Open();
  SlideCamera(0);
  if (eng::GridLayoutGroup* grid = box.Get())
    grid->SetChildAlignment(drawn.size() == 1 ? eng::UiAlignment::MiddleCenter
                                              : eng::UiAlignment::UpperLeft);
  StartRoutine(RevealRoutine());
}

eng::Routine GachaTab::RevealRoutine() {
  co_await eng::RealSeconds{kRevealSeconds};
  if (GachaRubik* cube = rubikCube.Get()) cube->Close();
  if (eng::GameObject* camera = gachaCamera.Get()) camera->SetActive(false);
  // Reveal may append to the list while this routine waits. That is why the size is read again on
  // each turn, the entry is reached by index, and it is copied rather than held by reference.
  for (std::size_t i = 0; i < toReveal_.size(); ++i) {
    const Drawn d = toReveal_[i];
    SpawnItem(gachaItems[static_cast<std::size_t>(d.entry)]);
    // Only weighted draws are followed by a pause; after a forced one the next cell appears at
    // once.
    if (d.weighted) co_await eng::RealSeconds{kDrawGapSeconds};
  }
  toReveal_.clear();
  phase_ = Phase::Showing;
  if (eng::GameObject* close = closeBtn.Get()) close->SetActive(true);
}

void GachaTab::SpawnItem(const GachaItem& entry) {
  eng::GridLayoutGroup* grid = box.Get();
  if (!grid || !entry.itemData) return;
  if (Item* cell = SpawnRewardCell(itemPrefab, itemPrefabSkin, *entry.itemData, grid->transform()))
    items.emplace_back(cell);
}

// Shared by Clean and OnOnDisable. The return to Idle matters most: GachaCash and GachaRewarded
// refuse to start in any other phase.
void GachaTab::DropResult() {
  if (eng::GridLayoutGroup* grid = box.Get()) ClearChildren(grid->transform());
  items.clear();
  toReveal_.clear();
  if (eng::GameObject* close = closeBtn.Get()) close->SetActive(false);
  phase_ = Phase::Idle;
}

void GachaTab::Clean() {
  DropResult();
  // RevealRoutine switched the camera off, so it comes back on before it slides aside.
  if (eng::GameObject* camera = gachaCamera.Get()) camera->SetActive(true);
  SlideCamera(kCameraAsideX);
  SetCashButtons();
}

void GachaTab::ToggleInfoBoard(bool open) {
  if (eng::GameObject* board = infoBoard.Get()) board->SetActive(open);
  // The gacha camera is off for as long as the board is open.
  if (eng::GameObject* camera = gachaCamera.Get()) camera->SetActive(!open);
}

}  // namespace game

SF_REGISTER(game::GachaRubik, "Game.GachaRubik", SF_BASES(eng::Component));
SF_OPERATIONS(game::GachaRubik, eng::Component, eng::op("Open", &game::GachaRubik::Open),
              eng::op("Close", &game::GachaRubik::Close))
SF_REGISTER(game::GachaTab, "Game.GachaTab", SF_BASES(game::HeroPropTab));
SF_OPERATIONS(game::GachaTab, game::HeroPropTab,
              eng::op("GachaRewarded", &game::GachaTab::GachaRewarded),
              eng::op("GachaCash", &game::GachaTab::GachaCash),
              eng::op("Clean", &game::GachaTab::Clean),
              eng::op("ToggleInfoBoard", &game::GachaTab::ToggleInfoBoard))
