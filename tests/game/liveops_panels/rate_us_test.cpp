// The rate-us dialog from the shipped panel: the star table (lit stars, the answer's delay on
// real time, the feedback box's texts, five stars' event, flag and store review), the feedback
// sent cleaned and cut, the store review's failures, and the dialog offered again.
#include "game/liveops/panels/rate_us.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ui_test_driver.h"
#include "tests/game/liveops_panels/panels_fixture.h"

namespace game::test {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Drives the shipped rate-us panel through the shell and reads back visible children, prefs,
// journalled service calls and the log. A test calls Offer, picks stars with SetStar or a click,
// steps past the answer's delay, then submits or closes. The journal and the dialog outlive a case
// within a test, so loops close the dialog before the next Offer and compare against baselines or
// running totals.
class RateUsTest : public PanelsFixture {
 protected:
  void SetUp() override {
    PanelsFixture::SetUp();
    dialog = &Panel("RateUsPanel");
    box = dialog->GetComponent<RateBox>();
    // A fatal failure here makes googletest skip the test body, so no test goes on with a null
    // box.
    ASSERT_NE(box, nullptr);
    shell->rateUsUI = dialog;
  }

  // The shell offers a rating over the paused game, as after a mission's result panel.
  void Offer() {
    // Pausing first means the delays tested below must pass while game time stands still.
    time->pause = true;
    shell->OpenRateUs();
    Step();
  }

  // A child counts as hidden when any parent is off. A mistyped path throws in Child instead of
  // reading as hidden.
  bool Shown(std::string_view path) { return Child(*dialog, path).activeInHierarchy(); }
  std::string TextOf(std::string_view path) {
    return Child(*dialog, path).GetComponent<eng::Text>()->text();
  }
  // Gives 0 while RatePhase is hidden, because Shown looks at the whole chain of parents.
  int LitStars() {
    int lit = 0;
    for (int k = 1; k <= 5; ++k)
      lit += Shown("Panel/RatePhase/StarBox/Star" + std::to_string(k) + "/Lit") ? 1 : 0;
    return lit;
  }

  // Keeps the journal's order and the order of the parameters, so comparing with == checks both.
  // Other analytics events are skipped.
  std::vector<Params> RatingEvents() {
    std::vector<Params> out;
    for (const nlohmann::json& event : Calls("analytics", "log_event")) {
      if (event["name"] != "rating") continue;
      Params params;
      for (const nlohmann::json& pair : event["params"])
        params.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
      out.push_back(std::move(params));
    }
    return out;
  }

  eng::GameObject* dialog = nullptr;
  RateBox* box = nullptr;
};

// Five stars must stay the last case: the others expect no rating event in the journal, and five
// stars leaves one there.
TEST_F(RateUsTest, TheStarTable) {
  struct Case {
    int stars;
    float answerAfter;  // real seconds
    const char* title;  // of the feedback box; none for five stars
    const char* message;
  };
  const char* better = "Please let us know what's wrong so we could improve the game's quality";
  // The delay is 0.2 s plus 0.2 s a star: 0.4 s for one star, 0.2 + 5 * 0.2 = 1.2 s for five.
  const Case cases[] = {
      {1, 0.4f, "Feedback is appreciated!!!", better},
      {2, 0.6f, "Feedback is appreciated!!!", better},
      {3, 0.8f, "Feedback is appreciated!!!", better},
      {4, 1.0f, "Awesome!!!", "Please let us know how we can improve your experience!!!"},
      {5, 1.2f, nullptr, nullptr},
  };
  // The mission index comes back as action_name "6" in the rating event.
  eng::Prefs::SetInt(world(), "MissionIndex", 6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    // Cleared for each case, so a 1 read later was written by this case's answer.
    eng::Prefs::SetInt(world(), RateBox::kShowedRateKey, 0);
    Offer();
    const std::size_t reviewsBefore = Calls("store_review", "request_review_flow").size();
    box->SetStar(c.stars);
    Step();
    EXPECT_EQ(LitStars(), c.stars);
    // Brackets the answer within about 0.05 s on either side: for one star, nothing by 0.35 s and
    // the answer by 0.45 s.
    StepSeconds(c.answerAfter - 0.05f);
    EXPECT_FALSE(Shown("Panel/RatePhase/Box2"));
    EXPECT_FALSE(Shown("Panel/Box3"));
    StepSeconds(0.1f);
    if (c.title) {
      // The boxes may still be cross-fading here, so either may show; the settled state is checked
      // 0.7 s later.
      EXPECT_TRUE(Shown("Panel/RatePhase/Box2") || Shown("Panel/RatePhase/Box1"));
      EXPECT_EQ(TextOf("Panel/RatePhase/Box2/Title"), c.title);
      EXPECT_EQ(TextOf("Panel/RatePhase/Box2/Message"), c.message);
      StepSeconds(0.7f);  // the fades and the stars' move
      EXPECT_TRUE(Shown("Panel/RatePhase/Box2"));
      EXPECT_FALSE(Shown("Panel/RatePhase/Box1"));
      EXPECT_FLOAT_EQ(
          Child(*dialog, "Panel/RatePhase/Box2").GetComponent<eng::CanvasGroup>()->alpha(), 1);
      EXPECT_FLOAT_EQ(Child(*dialog, "Panel/RatePhase/StarBox").transform().localPosition().y,
                      RateBox::kStarBoxHeight);
      // One to four stars neither set the flag nor log an event by themselves; the event waits for
      // Submit.
      EXPECT_EQ(eng::Prefs::GetInt(world(), RateBox::kShowedRateKey, 0), 0);
      EXPECT_TRUE(RatingEvents().empty());
    } else {
      EXPECT_EQ(RatingEvents(),
                (std::vector<Params>{{{"review_text", ""}, {"action_name", "6"}, {"star", "5"}}}));
      EXPECT_EQ(eng::Prefs::GetInt(world(), RateBox::kShowedRateKey, 0), 1);
      EXPECT_TRUE(Shown("Panel/Box3"));
      EXPECT_FALSE(Shown("Panel/RatePhase"));
      // The offer asked the store once; five stars ask it again.
      EXPECT_EQ(Calls("store_review", "request_review_flow").size(), reviewsBefore + 1);
    }
    box->CloseRateBox();
    Step();
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(time->pause);
  }
}

// The 2 s wait outlasts the 1.2 s delay of five stars, so an answer started by the second tap
// would have set the flag by then.
TEST_F(RateUsTest, ASecondTapIsIgnoredUntilTheDialogCloses) {
  Offer();
  box->SetStar(2);
  box->SetStar(5);
  StepSeconds(2);
  EXPECT_EQ(box->starRate, 2);
  EXPECT_EQ(LitStars(), 2);
  EXPECT_EQ(eng::Prefs::GetInt(world(), RateBox::kShowedRateKey, 0), 0);
  for (int bad : {0, -1, 6}) box->SetStar(bad);
  EXPECT_EQ(box->starRate, 2);
  box->CloseRateBox();
  Step();
  EXPECT_FALSE(box->rated);
}

// Waits 1.5 s, the 0.8 s delay of three stars plus 0.7 s of fades, so the star row has moved
// before the dialog closes and the reopened one has something to reset.
TEST_F(RateUsTest, OfferedAgainTheDialogOpensOnItsStars) {
  Offer();
  box->SetStar(3);
  StepSeconds(1.5f);
  box->Submit();
  Step();
  ASSERT_TRUE(Shown("Panel/Box3"));
  box->CloseRateBox();
  Step();
  const float home = 20;  // the star row's place in the shipped layout
  Offer();
  EXPECT_TRUE(Shown("Panel/RatePhase/Box1"));
  EXPECT_FALSE(Shown("Panel/RatePhase/Box2"));
  EXPECT_FALSE(Shown("Panel/Box3"));
  EXPECT_EQ(LitStars(), 0);
  EXPECT_FLOAT_EQ(Child(*dialog, "Panel/RatePhase/StarBox").transform().localPosition().y, home);
  box->SetStar(4);
  StepSeconds(1.1f);
  EXPECT_EQ(TextOf("Panel/RatePhase/Box2/Title"), "Awesome!!!");
}

TEST_F(RateUsTest, SubmitSendsTheTypedTextCleanedAndCut) {
  struct Case {
    std::string typed;
    std::string sent;
  };
  const std::string hundred(100, 'a');
  // Control characters are dropped, not replaced by spaces, so "one" and "line" join up; the
  // printable "[31m" after the escape character stays. The last case cuts 108 characters to 100.
  const Case cases[] = {
      {"", ""},
      {"Too many ads", "Too many ads"},
      {"line one\nline two\r\t\x1b[31m", "line oneline two[31m"},
      {hundred + "and more", hundred},
  };
  eng::Prefs::SetInt(world(), "MissionIndex", 2);
  std::vector<Params> expected;
  for (const Case& c : cases) {
    Offer();
    box->SetStar(2);
    StepSeconds(1);
    Child(*dialog, "Panel/RatePhase/Box2/Input").GetComponent<eng::InputField>()->SetText(c.typed);
    box->Submit();
    Step();
    EXPECT_TRUE(Shown("Panel/Box3"));
    EXPECT_FALSE(Shown("Panel/RatePhase"));
    expected.push_back({{"review_text", c.sent}, {"action_name", "2"}, {"star", "2"}});
    box->CloseRateBox();
    Step();
  }
  // Compares the whole journal at the end, which also rules out a second event from any of the
  // submits.
  EXPECT_EQ(RatingEvents(), expected);
}

// Clicks the panel's buttons instead of calling SetStar and Submit, so the wiring in the shipped
// template is under test too.
TEST_F(RateUsTest, TheSendButtonOfTheShippedPanelSubmits) {
  Offer();
  eng::UiTestDriver ui(world(), [this] { Step(); });
  ASSERT_TRUE(ui.Click("UIShell/RateUsPanel/Panel/RatePhase/StarBox/Star1"));
  StepSeconds(1);
  ASSERT_TRUE(ui.Click("UIShell/RateUsPanel/Panel/RatePhase/Box2/Send"));
  ASSERT_EQ(RatingEvents().size(), 1u);
  EXPECT_EQ(RatingEvents()[0][2], (std::pair<std::string, std::string>{"star", "1"}));
  ASSERT_TRUE(ui.Click("UIShell/RateUsPanel/Panel/Close"));
  EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(RateUsTest, TheStoreReviewLogsWhereItStopped) {
  struct Case {
    const char* request;
    const char* launch;
    const char* logged;  // after the client's line; none when it ran to the end
    int launched;
  };
  const Case cases[] = {
      {"NoError", "NoError", nullptr, 1},
      {"StoreNotFound", "NoError", "In_App_Review - StoreNotFound", 0},
      {"RequestFailed", "NoError", "In_App_Review - RequestFailed", 0},
      {"NoError", "LaunchFailed", "In_App_Review - LaunchFailed", 0},
  };
  int launched = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.request) + " / " + c.launch);
    // The scenario must be in place before Offer, which starts the review. Clearing the log keeps
    // an earlier case's lines from satisfying this one.
    UseScenario({{"store_review", {{"request", c.request}, {"launch", c.launch}}}});
    log().Clear();
    Offer();
    Settle();
    EXPECT_TRUE(log().Contains("Thank"));
    ASSERT_NE(box->reviewManager(), nullptr);
    EXPECT_TRUE(log().Contains("In_App_Review - " + box->reviewManager()->Describe()));
    if (c.logged) {
      EXPECT_TRUE(log().Contains(c.logged));
    }
    // The hub's count runs on through the cases, so it is compared with a running total: 1 after
    // the first case and still 1 after the three failures.
    launched += c.launched;
    EXPECT_EQ(hub().storeReview().launched(), launched);
    box->CloseRateBox();
    Step();
  }
}

}  // namespace
}  // namespace game::test
