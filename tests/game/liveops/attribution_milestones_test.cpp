// The attribution milestones across simulated days and starts, the view counters, and the
// tokens' settings asset: which start of which day sends which event, each once in the player's
// life, within the first seven play days; tokens never reach the log.
#include "game/liveops/attribution_milestones.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/data_set.h"
#include "engine/data/assets.h"
#include "engine/data/data_error.h"
#include "engine/data/load_context.h"
#include "engine/prefs/prefs.h"
#include "game/liveops/attribution_event_tokens.h"
#include "game/liveops/days_and_sessions_counter.h"
#include "platform/services/token_mask.h"
#include "tests/game/liveops/liveops_fixture.h"
#include "tests/support/temp_data_dir.h"

namespace game::test {
namespace {

using eng::Prefs;

// The masked tokens of the attribution events a world sent, in order.
std::vector<std::string> SentEvents(platform::ServiceHub& hub) {
  std::vector<std::string> out;
  for (const std::string& line : hub.journal().lines()) {
    const nlohmann::json j = nlohmann::json::parse(line);
    // Reading a key of a const json requires that the key exists. The order of the tests matters:
    // "call" is read only on attribution lines, and "event_token" only on track_event lines.
    if (j["service"] == "attribution" && j["call"] == "track_event")
      out.push_back(j["event_token"]);
  }
  return out;
}

// The journal holds tokens in masked form, so expected values go through the same mask before they
// are compared.
std::string Masked(const char* token) { return platform::MaskToken(token); }

class MilestoneTest : public LiveOpsFixture {
 protected:
  void SetUp() override {
    LiveOpsFixture::SetUp();
    // The tests run on a copy of the shipped asset, so the tokens written out below have to match
    // it, in value and in order.
    CopyShipped(data_, "assets/liveops/attribution_events.json");
    eng::Assets::SetDataDir(world(), data_.path());
  }

  // One start of the game at a local time: the live-ops object with the counter and the
  // milestones, as the loading scene has them, in a world of its own that shares this test's
  // store and data. Returns the events that start sent.
  std::vector<std::string> StartAt(const std::string& localTime) {
    // A new world for each start gives it a journal of its own, so the result holds this start's
    // events and none from earlier ones. What carries over between starts is in the preference
    // store.
    eng::World start(world().sharedData());
    Prefs::Install(start, &store_);
    platform::ServiceHub& hub = platform::ServiceHub::Of(start);
    // The local time is set before the components exist, so they already find the simulated day
    // when the single step below runs them.
    hub.SetScenario(platform::ParseServiceScenario({{"local_time", localTime}}, "test"));
    eng::GameObject& liveOps = start.CreateGameObject("LiveOps");
    liveOps.AddComponent<DaysAndSessionsCounter>();
    liveOps.AddComponent<TrackingEvent>();
    start.Step(1.0f / 60);
    return SentEvents(hub);
  }

  // Bound to the store of the fixture's world and installed in every start's world, so values set
  // through world() reach the next start, and what a start saves can be read back through world().
  eng::PrefStore& store_ = Prefs::Store(world());
  eng::test::TempDataDir data_;
};

// The number of the start counts within its day and begins again at 1 on a new day, while the sent
// flags last. So the third start of day 3 sends nothing, but its sixth start does, because day 2
// ended at five.
TEST_F(MilestoneTest, EachMilestoneGoesOutOnTheStartThatReachesItOnce) {
  struct Case {
    const char* at;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"2026-12-27T09:00:00", {}},                  // day 1, start 1
      {"2026-12-28T09:00:00", {}},                  // day 2, start 1
      {"2026-12-28T10:00:00", {}},                  // day 2, start 2
      {"2026-12-28T11:00:00", {Masked("r2ncgu")}},  // day 2, start 3: the first third start
      {"2026-12-28T12:00:00", {}},                  // start 4 sends nothing
      {"2026-12-28T13:00:00", {Masked("v9tjwq")}},  // start 5
      {"2026-12-29T09:00:00", {}},                  // day 3
      {"2026-12-29T10:00:00", {}},
      {"2026-12-29T11:00:00", {}},  // a third start again: sent once in the player's life
      {"2026-12-29T12:00:00", {}},
      {"2026-12-29T13:00:00", {}},                  // a fifth start again
      {"2026-12-29T14:00:00", {Masked("m3kfap")}},  // start 6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_EQ(StartAt(c.at), c.sent);
  }
  // The flags show the same as the events: 3, 5 and 6 were reached and are marked, and 7 was not
  // reached on any day.
  EXPECT_EQ(Prefs::GetInt(world(), "3SessionSended", 0), 1);
  EXPECT_EQ(Prefs::GetInt(world(), "5SessionSended", 0), 1);
  EXPECT_EQ(Prefs::GetInt(world(), "6SessionSended", 0), 1);
  EXPECT_EQ(Prefs::GetInt(world(), "7SessionSended", 0), 0);
}

TEST_F(MilestoneTest, EveryMilestoneHasItsOwnToken) {
  const char* tokens[] = {"r2ncgu", "v9tjwq", "m3kfap", "e6rhzy", "u8gqbn",
                          "k2wdva", "p5ysne", "c7vrkh", "f4nmqx"};
  std::vector<std::string> sent;
  // Start 1 is at 00:30, start 2 at 01:00 and start 21 at 10:30. All of them fall on one date, so
  // the day's count climbs to 21 without a reset and passes all nine session milestones in the
  // order of the token list.
  for (int start = 1; start <= 21; ++start) {
    char at[32];
    std::snprintf(at, sizeof at, "2026-12-27T%02d:%02d:00", start / 2, (start % 2) * 30);
    for (const std::string& event : StartAt(at)) sent.push_back(event);
  }
  std::vector<std::string> expected;
  for (const char* token : tokens) expected.push_back(Masked(token));
  EXPECT_EQ(sent, expected);
}

TEST_F(MilestoneTest, NothingIsSentAfterTheSeventhPlayDay) {
  // The stored last day differs from the day of the first start, which therefore raises the count
  // from 7 to 8. The third start would otherwise send the first milestone, and its flag must stay
  // at 0, or the second half of this test could not see it sent.
  Prefs::SetInt(world(), "days", 7);  // the next new day is the eighth
  Prefs::SetString(world(), "last_Session_Day", "12/20/2026 12:00:00 AM");
  for (const char* at : {"2027-01-03T09:00:00", "2027-01-03T10:00:00", "2027-01-03T11:00:00"}) {
    SCOPED_TRACE(at);
    EXPECT_EQ(StartAt(at), std::vector<std::string>{});
  }
  EXPECT_EQ(Prefs::GetInt(world(), "3SessionSended", 0), 0);
  // The seventh day still counts.
  Prefs::SetInt(world(), "days", 6);
  Prefs::SetString(world(), "last_Session_Day", "12/20/2026 12:00:00 AM");
  // This start raises the count from 6 to 7, the last day that sends. The day's own count also
  // begins again here, so the milestone comes with the third start of this date, whatever the
  // three starts of the day before left behind.
  StartAt("2027-01-04T09:00:00");
  StartAt("2027-01-04T10:00:00");
  EXPECT_EQ(StartAt("2027-01-04T11:00:00"), std::vector<std::string>{Masked("r2ncgu")});
}

TEST_F(MilestoneTest, WithoutTheCounterThereAreNoMilestones) {
  // A stored count of 3 is not enough by itself: with no DaysAndSessionsCounter on the object, the
  // milestones stay silent.
  Prefs::SetInt(world(), "todaySession", 3);
  CreateObject("LiveOps").AddComponent<TrackingEvent>();
  Step();
  EXPECT_TRUE(SentEvents(hub()).empty());
}

TEST_F(MilestoneTest, ViewCountersSendAtTheirCountsAndKeepCountingAfter) {
  TrackingEvent& events = CreateObject("LiveOps").AddComponent<TrackingEvent>();
  Step();
  // All full-screen views come before the rewarded ones, so the sent list is the eight tokens of
  // the first kind followed by the eight of the second. The views between and after the milestones
  // only raise the stored counts, to 45 and 25.
  for (int view = 1; view <= 45; ++view) events.CountFullAds();
  for (int view = 1; view <= 25; ++view) events.CountRewardAds();
  const std::vector<std::string> expected = {
      Masked("w1bzdt"), Masked("g6pycu"), Masked("d9hwme"), Masked("t3kabr"),
      Masked("y5ecnf"), Masked("a8qmuz"), Masked("n2vdyp"), Masked("b6trgw"),
      Masked("z4hyme"), Masked("x9cpfb"), Masked("s1dkqn"), Masked("o7wmhe"),
      Masked("i3zcra"), Masked("j8ngtb"), Masked("h5xweq"), Masked("l3mpzc")};
  EXPECT_EQ(SentEvents(hub()), expected);
  EXPECT_EQ(Prefs::GetInt(world(), "force_ads_", 0), 45);
  EXPECT_EQ(Prefs::GetInt(world(), "reward_ads_", 0), 25);
  std::size_t logged = 0;
  // Compares the whole text of the line, so a log line that carried anything beside the fixed
  // words, such as a token, would not be counted and the total would miss 16.
  for (const eng::LogLine& line : log().Lines()) logged += line.text == "Event_Adjust" ? 1 : 0;
  EXPECT_EQ(logged, 16u);
}

TEST_F(MilestoneTest, AStoredCountBelowZeroOrAtTheTopSendsNothingWrong) {
  TrackingEvent& events = CreateObject("LiveOps").AddComponent<TrackingEvent>();
  Step();
  // From -5 a plain increment would give -4 and reach the first milestone only several views
  // later. The count starts over instead, so this view is number 1 and sends the first rewarded
  // token.
  Prefs::SetInt(world(), "reward_ads_", -5);
  events.CountRewardAds();  // counted as the first view
  EXPECT_EQ(SentEvents(hub()), std::vector<std::string>{Masked("z4hyme")});
  // Adding 1 to the largest int would overflow, which is undefined for a signed value. The count
  // stays at the top, and the view sends nothing, so the journal still holds the one event from
  // above.
  Prefs::SetInt(world(), "force_ads_", std::numeric_limits<int>::max());
  events.CountFullAds();
  EXPECT_EQ(Prefs::GetInt(world(), "force_ads_", 0), std::numeric_limits<int>::max());
  EXPECT_EQ(SentEvents(hub()).size(), 1u);
}

TEST_F(MilestoneTest, TokensNeverReachTheLog) {
  TrackingEvent& events = CreateObject("LiveOps").AddComponent<TrackingEvent>();
  Step();
  for (int view = 1; view <= 40; ++view) events.CountFullAds();
  for (int view = 1; view <= 20; ++view) events.CountRewardAds();
  // The first and last token of each view list stand for the rest. Both the log and the raw
  // journal lines are searched, since the journal may hold the masked form only.
  for (const char* token : {"w1bzdt", "b6trgw", "z4hyme", "l3mpzc"}) {
    EXPECT_FALSE(log().Contains(token)) << token;
    for (const std::string& line : hub().journal().lines())
      EXPECT_EQ(line.find(token), std::string::npos) << line;
  }
}

TEST(AttributionTokensAssetTest, ABadListOrTokenIsADataErrorThatDoesNotShowTheToken) {
  struct Case {
    const char* field;
    std::vector<std::string> tokens;
    const char* expected;
  };
  const std::vector<std::string> nine(9, "abc123");
  const std::vector<std::string> eight(8, "abc123");
  // Nine valid tokens with one in capitals at index 4, so the length passes and the error has to
  // name that index. The list below does the same with a seven-character token at index 7, the
  // last of eight.
  std::vector<std::string> upper = nine;
  upper[4] = "ABC123";
  std::vector<std::string> longer = eight;
  longer[7] = "secret7";
  const Case cases[] = {
      {"sessionTokens", std::vector<std::string>(8, "abc123"), "lists 8 tokens, 9 are needed"},
      {"sessionTokens", upper, "\"sessionTokens\"[4]"},
      {"interstitialViewTokens", longer, "\"interstitialViewTokens\"[7]"},
      {"rewardedViewTokens", {}, "lists 0 tokens, 8 are needed"},
      {"engagementToken", {""}, "\"engagementToken\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Each case starts from an asset that is valid throughout and then replaces one field, so the
    // error can only come from that field.
    AttributionEventTokens asset;
    asset.sessionTokens = nine;
    asset.interstitialViewTokens = eight;
    asset.rewardedViewTokens = eight;
    asset.engagementToken = "hd4wyk";
    const std::string field = c.field;
    if (field == "sessionTokens") asset.sessionTokens = c.tokens;
    if (field == "interstitialViewTokens") asset.interstitialViewTokens = c.tokens;
    if (field == "rewardedViewTokens") asset.rewardedViewTokens = c.tokens;
    if (field == "engagementToken") asset.engagementToken = c.tokens[0];
    eng::DataSet data;
    const eng::LoadContext ctx(data, "assets/tokens.json", "asset \"Tokens\"");
    try {
      // OnLoaded has to throw. If it returns, the next line records the failure, and the checks in
      // the handler are not run.
      asset.OnLoaded(ctx);
      ADD_FAILURE() << "no error";
    } catch (const eng::DataError& error) {
      const std::string what = error.what();
      // The message has to lead to the bad entry by field and index, or by the two counts, because
      // it must not quote the token itself.
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
      EXPECT_EQ(what.find("ABC123"), std::string::npos) << what;
      EXPECT_EQ(what.find("secret7"), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace game::test
