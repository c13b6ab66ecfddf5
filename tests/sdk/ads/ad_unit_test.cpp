// Single ad units on the local mediation service: the states each callback leads to, the
// callbacks they run and in what order, the funnel actions they report, and the units and ids
// around them (the older "ad_track" shape, its format converter, the bidding ids).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/ad_unit/ad_unit_interstitial.h"
#include "sdk/ads/ad_unit/ad_unit_rewarded.h"
#include "sdk/ads/ad_unit/admob_bidding_ids_provider.h"
#include "sdk/ads/ad_unit/event_tracking_ads_track.h"
#include "sdk/core/argument_error.h"
#include "sdk/core/console/i_firebase_tracking.h"
#include "sdk/core/console/i_remote_config.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace quarlo::advertisement::max::test {
namespace {

using ::testing::ElementsAre;
using S = EAdUnitState;

// The "action_name" of every "ad_track" sent.
class ActionRecorder final : public eng::Object, public IFirebaseTracking {
  SF_TYPE(ActionRecorder)
  using IFirebaseTracking::LogEvent;
  void LogEvent(std::string_view name, const std::vector<TrackingParameter>& params) override {
    // Other events are dropped here, so the recorded list holds the funnel alone and a test can
    // compare it as a whole.
    if (name != "ad_track") return;
    for (const TrackingParameter& p : params) {
      // std::get throws when the value holds another type, so an action name sent as anything but
      // text breaks the test instead of being passed over.
      if (p.name == "action_name") actions.push_back(std::get<std::string>(p.value));
    }
  }
  void SetUserProperty(std::string_view, std::string_view) override {}
  std::vector<std::string> actions;
};

class AdUnitTest : public AdsFixture {
 protected:
  template <class Unit>
  std::shared_ptr<Unit> Make(const std::string& id) {
    auto unit = std::make_shared<Unit>(world());
    unit->SetAdId(id);
    // The identifier differs from the ad id, so a callback that carried the wrong one would be
    // noted as "loaded Debug unit-inter" rather than "loaded unit-inter".
    unit->SetIdentifier("Debug " + id);
    unit->Init();
    return unit;
  }

  // What the callbacks given to the unit saw, in order.
  std::vector<std::string> seen;
  AdUnit::AdAction Note(std::string what) {
    // The text is captured by value because the callback runs long after Note has returned; the
    // fixture is captured by pointer and has to outlive the unit.
    return [this, what](const AdInfo& ad) { seen.push_back(what + " " + ad.adUnitIdentifier); };
  }
  AdUnit::ErrorAction NoteError(std::string what) {
    // A null error is a legal answer and is noted as "none", which keeps a refusal by the unit
    // itself ("failed none") apart from a failure of the service ("failed 204").
    return [this, what](const ErrorInfo* error) {
      seen.push_back(what + " " + (error ? std::to_string(error->code) : "none"));
    };
  }
};

TEST_F(AdUnitTest, AFullCycleOfEachKindPassesThroughTheStatesWithItsCallbacks) {
  UseScenario({{"mediation",
                {{"init_delay", 0},
                 {"load", {{"latency", 0.5}, {"revenue", 0.004}}},
                 {"show", {{"length", 1.0}}}}}});
  InitialiseMediation();
  ActionRecorder recorder;
  IFirebaseTracking::Register(world(), &recorder);
  struct Case {
    const char* id;
    bool rewarded;
  };
  // Both kinds run in the same world with the same recorder, so the notes and actions of the first
  // must be cleared before the second starts.
  for (const Case c : {Case{"unit-inter", false}, Case{"unit-reward", true}}) {
    SCOPED_TRACE(c.id);
    seen.clear();
    recorder.actions.clear();
    std::shared_ptr<AdUnit> unit;
    int rewards = 0;
    if (c.rewarded) {
      auto rewardedUnit = Make<AdUnitRewarded>(c.id);
      rewardedUnit->SetOnReceived([&rewards] { ++rewards; });
      unit = rewardedUnit;
    } else {
      unit = Make<AdUnitInterstitial>(c.id);
    }
    EXPECT_EQ(unit->State, S::None);
    // This refused show must also stay out of the funnel: the exact list at the end of the loop
    // begins with "request" and has a single "show".
    EXPECT_FALSE(unit->Show()) << "nothing loaded yet";
    unit->SetOnShowSuccess(Note("shown"));
    unit->SetOnClose([this] { seen.push_back("closed"); });

    unit->Load(Note("loaded"), NoteError("failed"));
    EXPECT_EQ(unit->State, S::Loading);
    EXPECT_TRUE(unit->IsLoading);
    EXPECT_EQ(unit->loadAttempts(), 1);
    // The fill arrives after 0.5 s; the extra 0.1 s is two frames of 0.05 s for the answer to
    // reach the unit.
    StepSeconds(0.6f);
    EXPECT_EQ(unit->State, S::Loaded);
    EXPECT_FALSE(unit->IsLoading);
    // Ecpm is the revenue per thousand shows: 0.004 * 1000 = 4.0.
    EXPECT_DOUBLE_EQ(unit->Ecpm, 4.0);
    EXPECT_TRUE(unit->IsReady());

    ASSERT_TRUE(unit->Show());
    EXPECT_EQ(unit->State, S::Showing);
    // Show only leads to Showing; Displayed follows in a later frame, when the service reports the
    // ad on screen.
    ASSERT_TRUE(RunUntil([&] { return unit->State == S::Displayed; }));
    // Being displayed uses the ad up: its price and info are cleared at this point and not at the
    // close, so whoever needs them has to read them earlier.
    EXPECT_DOUBLE_EQ(unit->Ecpm, 0.0);
    EXPECT_FALSE(unit->Info.has_value());
    StepSeconds(1.5f);
    EXPECT_EQ(unit->State, S::Displayed) << "hiding leaves the state as it was";
    EXPECT_EQ(seen, (std::vector<std::string>{std::string("loaded ") + c.id,
                                              std::string("shown ") + c.id, "closed"}));
    EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
    // Both kinds report the same four actions, so earning the reward adds none of its own.
    EXPECT_THAT(recorder.actions, ElementsAre("request", "load_success", "show", "show_end"));
  }
}

TEST_F(AdUnitTest, AFailedLoadEndsInLoadFailedWithTheServicesError) {
  UseScenario({{"mediation", {{"init_delay", 0}, {"load", {{"latency", 0.2}, {"result", 204}}}}}});
  InitialiseMediation();
  auto unit = Make<AdUnitInterstitial>("unit-nofill");
  unit->Load(Note("loaded"), NoteError("failed"));
  StepSeconds(0.3f);
  EXPECT_EQ(unit->State, S::LoadFailed);
  EXPECT_FALSE(unit->IsLoading);
  EXPECT_THAT(seen, ElementsAre("failed 204"));
  // A show refused after a failed load must not touch the state, which still tells that the load
  // failed.
  EXPECT_FALSE(unit->Show());
  EXPECT_EQ(unit->State, S::LoadFailed);
}

TEST_F(AdUnitTest, LoadingAUnitWhoseAdIsStillReadyFailsWithoutAnErrorAndLoadsNothing) {
  UseScenario({{"mediation", {{"init_delay", 0}, {"load", {{"latency", 0.1}}}}}});
  InitialiseMediation();
  auto unit = Make<AdUnitRewarded>("unit-ready");
  unit->Load(nullptr, nullptr);
  StepSeconds(0.2f);
  ASSERT_EQ(unit->State, S::Loaded);
  // The count is taken before the second Load, so an equal count afterwards proves that no further
  // request reached the service.
  const std::size_t loads = Calls("mediation", "load").size();
  unit->Load(Note("loaded"), NoteError("failed"));
  // No frame is stepped between Load and this check: the refusal runs the failure callback before
  // Load returns, so a caller must be ready for it to run inside the call.
  EXPECT_THAT(seen, ElementsAre("failed none"));
  EXPECT_EQ(Calls("mediation", "load").size(), loads);
  // A refused load does not count as an attempt.
  EXPECT_EQ(unit->loadAttempts(), 1);
  EXPECT_EQ(unit->State, S::Loaded);
}

TEST_F(AdUnitTest, ADisplayFailureRunsTheCloseCallbackBeforeTheShowFailure) {
  UseScenario({{"mediation",
                {{"init_delay", 0}, {"load", {{"latency", 0.1}}}, {"show", {{"display", -23}}}}}});
  InitialiseMediation();
  auto unit = Make<AdUnitInterstitial>("unit-badshow");
  unit->SetOnClose([this] { seen.push_back("closed"); });
  unit->SetOnShowFail(NoteError("show failed"));
  unit->SetOnShowSuccess(Note("shown"));
  unit->Load(nullptr, nullptr);
  StepSeconds(0.2f);
  ASSERT_TRUE(unit->Show());
  ASSERT_TRUE(RunUntil([&] { return unit->State == S::DisplayFailed; }));
  // "shown" is absent although its callback was set, and the close comes first, so a close
  // callback cannot assume that the ad was ever on screen.
  EXPECT_THAT(seen, ElementsAre("closed", "show failed -23"));
}

TEST_F(AdUnitTest, AUnitLetGoBeforeItsAdArrivesIsNotReached) {
  UseScenario({{"mediation", {{"init_delay", 0}, {"load", {{"latency", 0.3}}}}}});
  InitialiseMediation();
  auto unit = Make<AdUnitInterstitial>("unit-gone");
  unit->Load(Note("loaded"), nullptr);
  // This drops the test's only reference while the load is still pending. If the pending load kept
  // the unit alive, "loaded" would be noted below.
  unit.reset();
  StepSeconds(0.5f);  // the fill arrives for a unit that no longer exists
  EXPECT_TRUE(seen.empty());
}

TEST(EventTrackingAdsTrack, SendsTheThreeEnumsAlwaysAndEachTextOnlyWhenPresentInOrder) {
  using E = EventTracking_AdsTrack;
  E e;
  EXPECT_EQ(e.EventName(), "ad_track");
  const auto names = [](const E& event) {
    std::vector<std::string> out;
    for (const TrackingParameter& p : event.Parameters()) {
      out.push_back(p.name + "=" + std::get<std::string>(p.value));
    }
    return out;
  };
  EXPECT_THAT(names(e),
              ElementsAre("action_name=request", "ad_format=inter", "ad_platform=ironSource"));
  e.action_name = E::ACTION_NAME::show_fail;
  e.ad_format = E::Ad_Format::reward_ads;
  e.ad_platform = E::Ad_Platform::AppLovin;
  // It is assigned before ad_source yet comes out last, because the order sent is fixed by the
  // event and not by the assignments. An empty text counts as present; only an unset one is left
  // out.
  e.request_attempts = "3";  // set out of order on purpose
  e.ad_source = "";          // present though empty
  e.network_error_info = "timeout";
  EXPECT_THAT(names(e),
              ElementsAre("action_name=show_fail", "ad_format=reward_ads", "ad_platform=AppLovin",
                          "ad_source=", "network_error_info=timeout", "request_attempts=3"));
}

TEST(AdTrackConverter, MapsTheThreeFormatsAndRefusesTheOthersNamingTheArgument) {
  using F = EventTracking_AdsTrack::Ad_Format;
  EXPECT_EQ(AdTrackConverter::ToAdFormat(EAdFormat::Interstitial), F::inter);
  EXPECT_EQ(AdTrackConverter::ToAdFormat(EAdFormat::RewardedVideo), F::reward_ads);
  EXPECT_EQ(AdTrackConverter::ToAdFormat(EAdFormat::Banner), F::banner);
  // The cast value stands for a number read from elsewhere: it has to be refused like the named
  // formats and not fall through to one of the three.
  for (EAdFormat bad : {EAdFormat::AppOpen, EAdFormat::None, static_cast<EAdFormat>(9)}) {
    try {
      AdTrackConverter::ToAdFormat(bad);
      // Reached only when nothing was thrown; it records the failure and lets the loop go on to
      // the next format.
      ADD_FAILURE() << "no error for " << static_cast<int>(bad);
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.paramName(), "format");
    }
  }
}

// Remote configuration answering one value for every key once it has fetched.
class FakeRemote final : public eng::Object, public IRemoteConfig {
  SF_TYPE(FakeRemote)
  bool IsDataFetched() const override { return true; }
  std::string GetRemoteConfigData(std::string_view, std::string_view) const override {
    return value;
  }

 public:
  std::string value;
};

TEST(AdmobBiddingIds, SplitsOnBarsDroppingSpacesAndEmptyParts) {
  using V = std::vector<std::string>;
  struct Case {
    const char* value;
    V ids;
  };
  // "a| b||C" is cut into "a", " b", "" and "C"; the space goes, the empty part is dropped and the
  // case is kept. "x y|z" shows that spaces inside a part go too, not just those at its ends.
  const Case cases[] = {
      {"a| b||C", {"a", "b", "C"}}, {"", {}},       {"   ", {}},        {"|||", {}},
      {"x y|z", {"xy", "z"}},       {"|a|", {"a"}}, {"solo", {"solo"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdmobBiddingIdsProvider::ParseIds(c.value), c.ids) << '"' << c.value << '"';
  }
}

TEST_F(AdUnitTest, BiddingIdsFollowTheRemoteValueIgnoringCaseAndKeepTheLastWithoutIt) {
  AdmobBiddingIdsProvider provider;
  EXPECT_TRUE(provider.Ids(world()).empty()) << "no remote configuration, nothing read yet";
  EXPECT_FALSE(provider.ContainsId(world(), "a"));
  FakeRemote remote;
  remote.value = "a| b||C";
  IRemoteConfig::Register(world(), &remote);
  EXPECT_THAT(provider.Ids(world()), ElementsAre("a", "b", "C"));
  // The list holds "C" and the question is "c": case is ignored when comparing, while Ids returns
  // the text as it was written.
  EXPECT_TRUE(provider.ContainsId(world(), "c"));
  EXPECT_TRUE(provider.ContainsId(world(), "B"));
  EXPECT_FALSE(provider.ContainsId(world(), "d"));
  remote.value = "d";
  EXPECT_THAT(provider.Ids(world()), ElementsAre("d")) << "each question reads the value again";
  // The fake object itself still exists; only its registration is dropped, so the provider can
  // answer "d" only from what it kept.
  ServiceLocator::ResetStatics(world());  // remote configuration gone: the ids read last stay
  EXPECT_THAT(provider.Ids(world()), ElementsAre("d"));
}

}  // namespace
}  // namespace quarlo::advertisement::max::test

// The types sit in an unnamed namespace, which the qualified name still reaches from within this
// source file but from no other, so both registrations have to stay here.
SF_REGISTER(quarlo::advertisement::max::test::ActionRecorder, "Tests.Ads.ActionRecorder",
            SF_BASES(), SF_INTERFACES(quarlo::IFirebaseTracking));
SF_REGISTER(quarlo::advertisement::max::test::FakeRemote, "Tests.Ads.FakeRemote", SF_BASES(),
            SF_INTERFACES(quarlo::IRemoteConfig));
