// The rating prompt the shell offers a second after the game scene starts: on the third session
// of any day, or on the first session of a day once the player has played on more than three
// days; never once the player has rated. And the application version the shell records.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "game/liveops/days_and_sessions_counter.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

class ShellRateCheckTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    counter = &CreateObject("Counter").AddComponent<DaysAndSessionsCounter>();
    rateUs = &CreateObject("RateUs", canvas);
    rateUs->SetActive(false);
    shell->rateUsUI = rateUs;
    Step();  // the counter counts this start
  }

  DaysAndSessionsCounter* counter = nullptr;
  eng::GameObject* rateUs = nullptr;
};

TEST_F(ShellRateCheckTest, ThePromptComesASecondAfterStartOnlyForTheSessionsThatEarnIt) {
  struct Case {
    int days;
    int todaySession;
    int showedRate;
    bool prompted;
  };
  const Case cases[] = {
      {1, 3, 0, true},  {1, 7, 0, true},  {4, 1, 0, true},  {4, 2, 0, false},
      {3, 1, 0, false}, {1, 2, 0, false}, {4, 1, 1, false}, {1, 3, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.days << " days, session " << c.todaySession
                                    << " of the day, rated " << c.showedRate);
    eng::Prefs::SetInt(world(), SceneUIManager::kShowedRateKey, c.showedRate);
    rateUs->SetActive(false);
    counter->days = c.days;
    counter->todaySession = c.todaySession;
    shell->SetEnabled(false);
    shell->SetEnabled(true);
    StepSeconds(0.9f);
    EXPECT_FALSE(rateUs->activeSelf());
    StepSeconds(0.2f);
    EXPECT_EQ(rateUs->activeSelf(), c.prompted);
    EXPECT_FALSE(shell->showRatePending());
  }
}

TEST_F(ShellRateCheckTest, TheWaitIsGameTimeSoAPausedStartWaits) {
  counter->days = 1;
  counter->todaySession = 3;
  time->pause = true;
  shell->SetEnabled(false);
  shell->SetEnabled(true);
  StepSeconds(3);
  EXPECT_FALSE(rateUs->activeSelf());
  time->pause = false;
  StepSeconds(1.1f);
  EXPECT_TRUE(rateUs->activeSelf());
}

TEST_F(ShellRateCheckTest, EveryEnableRecordsTheApplicationVersion) {
  const std::string version(eng::Application::version());
  eng::Prefs::DeleteKey(world(), version);
  shell->SetEnabled(false);
  shell->SetEnabled(true);
  EXPECT_EQ(eng::Prefs::GetInt(world(), version, 0), 1);
}

}  // namespace
}  // namespace game::test
