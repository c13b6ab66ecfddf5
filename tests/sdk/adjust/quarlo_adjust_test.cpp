// The attribution wrapper: its start, what it learns from the service, the campaign types, the
// sandbox switch across starts and its console page.
#include "sdk/adjust/quarlo_adjust.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/data/assets.h"
#include "engine/prefs/prefs.h"
#include "platform/services/service_hub.h"
#include "sdk/adjust/adjust_debugger.h"
#include "sdk/adjust/json_utility.h"
#include "sdk/core/services/service_locator.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace quarlo::adjust {
namespace {

// Runs the attribution wrapper in a test world against a scripted service and checks what it
// sends, logs, stores and shows. The fixture writes a config asset holding this token, a test sets
// a scenario where it needs one, and Started() adds the wrapper and lets a second pass. Results
// are then read from the service journal, the log, the wrapper's getters and the console page. Two
// tests build further worlds on the same shared data to play separate starts.
constexpr const char* kAppToken = "q7k2m9xw4c1v";

class AdjustTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    // The sandbox switch lives in the prefs, so a value left over from before would change the
    // environment the tests expect.
    eng::Prefs::DeleteAll(world());
    ServiceLocator::ResetStatics(world());
    // The two platforms get different tokens, so the check of AppToken() also shows that the
    // Android one was picked.
    data_.Write("assets/adjust_config.json",
                std::string(R"({ "type": "QuarloAdjust.AdjustConfig", "name": "AdjustConfig",
                   "fields": { "appTokenAndroid": ")") +
                    kAppToken + R"(", "appTokenIos": "iosiosios123",
                                "environment": "Production" } })");
    eng::Assets::SetDataDir(world(), data_.path());
  }

  platform::ServiceHub& hub() { return platform::ServiceHub::Of(world()); }
  // Call this before Started(), which already runs the first second of the service.
  void UseScenario(const nlohmann::json& doc) {
    hub().SetScenario(platform::ParseServiceScenario(doc, "test"));
  }
  // The wrapper's first second is over on return, so a test that then steps 25 seconds stands at
  // about second 26.
  QuarloAdjust& Started() {
    QuarloAdjust& wrapper = CreateObject("Adjust").AddComponent<QuarloAdjust>();
    StepSeconds(1);
    return wrapper;
  }
  // Gives the attribution calls of one name in the order they were journalled. Other services
  // write to the same journal, hence the test on the service name; j is not const, so a missing
  // key reads as null and simply fails to match.
  std::vector<nlohmann::json> Calls(const std::string& call) {
    std::vector<nlohmann::json> out;
    for (const std::string& line : hub().journal().lines()) {
      nlohmann::json j = nlohmann::json::parse(line);
      if (j["service"] == "attribution" && j["call"] == call) out.push_back(j);
    }
    return out;
  }

  eng::test::TempDataDir data_;
};

TEST_F(AdjustTest, StartsTheServiceWithTheAssetsTokenAndNeverShowsIt) {
  QuarloAdjust& wrapper = Started();
  const std::vector<nlohmann::json> init = Calls("init_sdk");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0]["app_token"], "********4c1v");  // the last four only
  EXPECT_EQ(init[0]["environment"], "Production");
  EXPECT_EQ(init[0]["log_level"], 5);
  EXPECT_EQ(wrapper.AppToken(), kAppToken);
  EXPECT_EQ(wrapper.Environment(), AdjustEnvironment::Production);
  EXPECT_TRUE(log().Contains("[Adjust] Init Adjust: Production") ||
              log().Contains("Init Adjust: Production"));
  // The whole token is searched for, so its masked form may appear in the log and the journal.
  for (const eng::LogLine& line : log().Lines())
    EXPECT_EQ(line.text.find(kAppToken), std::string::npos);
  for (const std::string& line : hub().journal().lines()) {
    EXPECT_EQ(line.find(kAppToken), std::string::npos) << line;
  }
  EXPECT_TRUE(IAdjustService::Exist(world()));
  EXPECT_TRUE(IAdjustEventCallbackListProvider::Exist(world()));
}

TEST_F(AdjustTest, DeviceIdIsAskedAgainUntilItComes) {
  UseScenario(
      {{"attribution", {{"adid", "0f1e2d3c4b5a69788796a5b4c3d2e1f0"}, {"adid_empty_answers", 2}}}});
  QuarloAdjust& wrapper = Started();
  EXPECT_FALSE(wrapper.GetAdid().has_value());
  StepSeconds(25);  // two empty answers, each at the end of its 10 s time-out
  ASSERT_TRUE(wrapper.GetAdid().has_value());
  EXPECT_EQ(*wrapper.GetAdid(), "0f1e2d3c4b5a69788796a5b4c3d2e1f0");
  const std::vector<nlohmann::json> asked = Calls("get_adid");
  // Two empty answers and the one that brought the id: once it is known, nothing more is asked.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0]["timeout_ms"], 10000);
  EXPECT_TRUE(log().Contains("Adjust AdId: 0f1e2d3c4b5a69788796a5b4c3d2e1f0"));
}

TEST_F(AdjustTest, AttributionIsAskedTwentyTimesAtMost) {
  // Fifty empty answers are well above the limit, so it is the wrapper that stops asking and not
  // the scenario that runs out.
  UseScenario({{"attribution", {{"campaign", "gg_us_launch"}, {"campaign_empty_answers", 50}}}});
  QuarloAdjust& wrapper = Started();
  StepSeconds(120);
  EXPECT_EQ(Calls("get_attribution").size(), 20u);
  EXPECT_FALSE(wrapper.GetCampaign().has_value());
  // With no campaign known the type falls back to Organic, the same as for an empty name.
  EXPECT_EQ(wrapper.GetCampaignType(), ECampaignType::Organic);
}

TEST_F(AdjustTest, ACampaignComesFromTheAnswerOrFromAChange) {
  UseScenario({{"attribution",
                {{"campaign", "tapjoy_q4"},
                 {"campaign_empty_answers", 1},
                 {"attribution_changed",
                  {{{"at", 30}, {"campaign", "   "}}, {{"at", 40}, {"campaign", "iap_promo"}}}}}}});
  QuarloAdjust& wrapper = Started();
  StepSeconds(10);
  ASSERT_TRUE(wrapper.GetCampaign().has_value());
  EXPECT_EQ(*wrapper.GetCampaign(), "tapjoy_q4");
  // One empty answer, then the campaign; the asking ends there, and later values come from change
  // notices.
  EXPECT_EQ(Calls("get_attribution").size(), 2u);
  StepSeconds(25);  // a blank change is logged and ignored
  EXPECT_EQ(*wrapper.GetCampaign(), "tapjoy_q4");
  // The clock goes from about second 36 to 46, past the change at 40; the step before it passed
  // only the blank one at 30.
  StepSeconds(10);
  EXPECT_EQ(*wrapper.GetCampaign(), "iap_promo");
  EXPECT_TRUE(log().Contains("Adjust Attribution Changed: iap_promo"));
  EXPECT_TRUE(log().Contains("Adjust Campaign: iap_promo"));
}

TEST_F(AdjustTest, CampaignTypesFollowTheNameParts) {
  struct Case {
    const char* campaign;
    ECampaignType type;
  };
  // The gg part alone does not decide: GG_US is Google, gg_mx and gg_br_launch are Ads, gg_hybrid
  // is Blended. In BLD_iap the blended part wins over iap, while summer_iap is Iap. A name with no
  // known part, such as facebook_video, counts as Ads, and only an empty or organic name is
  // Organic.
  const Case cases[] = {
      {"", ECampaignType::Organic},
      {"Organic_Test", ECampaignType::Organic},
      {"GG_US", ECampaignType::Google},
      {"gg_mx", ECampaignType::Ads},
      {"gg_br_launch", ECampaignType::Ads},
      {"gg_hybrid", ECampaignType::Blended},
      {"BLD_iap", ECampaignType::Blended},
      {"summer_iap", ECampaignType::Iap},
      {"Tapjoy-offers", ECampaignType::Tapjoy},
      {"facebook_video", ECampaignType::Ads},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.campaign);
    eng::World start(world().sharedData());  // a start of the same run reads its data
    // Each world has its own hub, so the scenario goes to this one, before its wrapper exists.
    platform::ServiceHub::Of(start).SetScenario(
        platform::ParseServiceScenario({{"attribution", {{"campaign", c.campaign}}}}, "test"));
    QuarloAdjust& wrapper = start.CreateGameObject("Adjust").AddComponent<QuarloAdjust>();
    // Half a second of frames, enough for the first attribution answer to arrive.
    for (int i = 0; i < 30; ++i) start.Step(1.0f / 60);
    EXPECT_EQ(wrapper.GetCampaignType(), c.type);
  }
}

// The switch stores the opposite and quits; each start reads it once.
TEST_F(AdjustTest, SandboxSwitchHoldsAcrossRestartsAndTwoPressesGoBack) {
  const AdjustEnvironment expected[] = {AdjustEnvironment::Production, AdjustEnvironment::Sandbox,
                                        AdjustEnvironment::Production};
  eng::PrefStore& kept = eng::Prefs::Store(world());  // what the restarts read and write
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    eng::World run(world().sharedData());
    // All three runs share the fixture's store, so what a press writes in one run is what the next
    // one reads.
    eng::Prefs::Install(run, &kept);
    QuarloAdjust& wrapper = run.CreateGameObject("Adjust").AddComponent<QuarloAdjust>();
    run.Step(1.0f / 60);
    EXPECT_EQ(wrapper.Environment(), expected[start]);
    // Only the middle start is forced: start 0 is Production and its press stores sandbox, start 1
    // is Sandbox and its press takes that back, start 2 is Production again.
    EXPECT_EQ(QuarloAdjust::IsForceSandboxMode(run), start == 1);
    AdjustDebugger page;
    const std::vector<DebuggerButton> buttons = *page.Buttons(run);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].Name, "Switch Sandbox Mode");
    // The last start only checks the way back, so it presses nothing and expects no quit.
    if (start < 2) buttons[0].Action();
    run.Step(1.0f / 60);
    if (start < 2) {
      EXPECT_TRUE(run.QuitRequested());
    }
  }
}

TEST_F(AdjustTest, EventResultsListNewestFirstOnTheConsolePage) {
  // A fixed clock lets the log line's time be checked at the end.
  UseScenario({{"local_time", "2026-12-27T12:00:00"}});
  QuarloAdjust& wrapper = Started();
  EXPECT_EQ(AdjustDebugger::EventListText(world()), "No events found");
  for (const char* token : {"r2ncgu", "v9tjwq", "m3kfap"}) {
    wrapper.TrackEvent(token);
    // Gives each result time to arrive before the next event goes out, which keeps the list's
    // order certain.
    StepSeconds(1);
  }
  ASSERT_EQ(wrapper.CallbackEventList().size(), 3u);
  const std::vector<nlohmann::json> tracked = Calls("track_event");
  ASSERT_EQ(tracked.size(), 3u);
  // The mask keeps the length and the last four characters: six characters give two stars.
  EXPECT_EQ(tracked[0]["event_token"], "**ncgu");
  const std::string text = AdjustDebugger::EventListText(world());
  // Searching backwards from position 0 can match only at the very start, so the text must open
  // with this header.
  EXPECT_EQ(text.rfind("<size=14><b>Event Summary</b></size>\n"
                       "<color=#FFFFFF>Total Events: <b>3</b></color>\n<color=#CCCCCC>" +
                           std::string(60, '=') + "</color>\n",
                       0),
            0u)
      << text;
  // Entry 1 must be the event sent last, m3kfap, and r2ncgu, sent first, must come after it.
  const std::size_t first = text.find("[1]</b></color> <color=#00FF00><b>\u2713 SUCCESS");
  const std::size_t newest = text.find("Token: **kfap");
  const std::size_t oldest = text.find("Token: **ncgu");
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(first, newest);
  EXPECT_LT(newest, oldest);
  EXPECT_NE(text.find("[3]</b></color>"), std::string::npos);
  std::size_t separators = 0;
  // The first search wants the full dashed line, the later ones only its colour tag, so anything
  // else in that colour further down would be counted too. Three events need two separators, none
  // after the last.
  for (std::size_t at = text.find("<color=#666666>" + std::string(40, '-') + "</color>");
       at != std::string::npos; at = text.find("<color=#666666>", at + 1)) {
    ++separators;
  }
  EXPECT_EQ(separators, 2u);
  for (const eng::LogLine& line : log().Lines()) {
    EXPECT_EQ(line.text.find("r2ncgu"), std::string::npos) << line.text;
  }
  // The last digit of the seconds is left out, since the events fall a few seconds after the
  // start.
  EXPECT_TRUE(log().Contains("Adjust Success Event: 2026-12-27T12:00:0"));
}

TEST_F(AdjustTest, FailedEventsAreListedAsFailures) {
  UseScenario({{"attribution", {{"events", "failure"}}}});
  QuarloAdjust& wrapper = Started();
  wrapper.TrackEvent("hd4wyk");
  StepSeconds(1);
  // A failed event joins the same list as the successes; only IsSuccess tells them apart.
  ASSERT_EQ(wrapper.CallbackEventList().size(), 1u);
  EXPECT_FALSE(wrapper.CallbackEventList()[0].IsSuccess);
  EXPECT_NE(AdjustDebugger::EventListText(world()).find("\u2717 FAILURE"), std::string::npos);
  EXPECT_TRUE(log().Contains("Adjust Failed Event: "));
}

TEST_F(AdjustTest, ConsoleRowsInOrder) {
  UseScenario({{"attribution", {{"campaign", "gg_us"}}}});
  Started();
  StepSeconds(1);
  AdjustDebugger page;
  EXPECT_EQ(page.Name(), "Adjust Debugger");
  const std::vector<DebuggerField> rows = *page.Fields(world());
  std::vector<std::string> labels;
  for (const DebuggerField& row : rows) labels.push_back(row.Name);
  // The value checks below go by index, so a row added or moved here shifts them as well.
  EXPECT_EQ(labels, (std::vector<std::string>{
                        "AppToken:", "Environment", "Adjust Id", "Campaign Name", "Campaign Type",
                        "Cheat Sandbox Mode", "Event List (Success & Failure)"}));
  EXPECT_EQ(*rows[0].Value, "********4c1v");
  EXPECT_EQ(*rows[1].Value, "Production");
  EXPECT_EQ(*rows[3].Value, "gg_us");
  EXPECT_EQ(*rows[4].Value, "Google");
  // No switch was pressed and SetUp cleared the prefs, so the cheat mode is off.
  EXPECT_EQ(*rows[5].Value, "False");
  EXPECT_EQ(*rows[6].Value, "No events found");
}

TEST(AdjustJson, PrettyTextIndentsAndEscapes) {
  struct Case {
    nlohmann::json value;
    const char* text;
  };
  // A null document prints as an empty object, but a null inside a list stays null. Nested levels
  // indent by two spaces each, and quotes, backslashes and control characters come out escaped.
  const Case cases[] = {
      {nullptr, "{}"},
      {nlohmann::json::object(), "{}"},
      {{{"a", "x\"y\\z\n\r\t"}}, "{\n  \"a\": \"x\\\"y\\\\z\\n\\r\\t\"\n}"},
      {{{"list", {1, true, nullptr}}, {"n", 2.5}},
       "{\n  \"list\": [\n    1,\n    true,\n    null\n  ],\n  \"n\": 2.5\n}"},
      {{{"inner", {{"k", false}}}}, "{\n  \"inner\": {\n    \"k\": false\n  }\n}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonUtility::PrettyFormatJson(c.value), c.text);
  }
}

}  // namespace
}  // namespace quarlo::adjust
