// Pause and quit reach the components first, then the static events.
#include "engine/core/application.h"

#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "tests/engine/core/recorder.h"

namespace eng::test {
namespace {

// Follows pause and quit requests from the Application calls through a world's frame to its
// components and events. Listener components and the fixture's event handlers append to one
// journal, so a single comparison shows who was told, in what order and how often. A request is
// acted on inside Step, so the tests step the world before expecting an entry, a frozen counter or
// a stopped clock.
class AppListener : public Component {
 public:
  explicit AppListener(Journal& journal) : journal_(journal) {}
  void OnApplicationPause(bool paused) override {
    journal_.push_back(paused ? "component paused" : "component resumed");
  }
  void OnApplicationQuit() override { journal_.push_back("component quit"); }

 private:
  // Borrowed, so the journal must outlive the component.
  Journal& journal_;
};

class ApplicationTest : public JournalTest {
 protected:
  void SetUp() override {
    pauseToken = Application::pauseChanged(world()) +=
        [this](bool p) { journal.push_back(p ? "event paused" : "event resumed"); };
    quitToken = Application::quitting(world()) += [this] { journal.push_back("event quit"); };
  }
  // Both handlers capture this, so they come off the events before the base class tears down.
  void TearDown() override {
    Application::pauseChanged(world()).Remove(pauseToken);
    Application::quitting(world()).Remove(quitToken);
    JournalTest::TearDown();
  }
  EventToken pauseToken = 0;
  EventToken quitToken = 0;
};

TEST_F(ApplicationTest, EachWorldDeliversToItsOwnListeners) {
  {
    World other;
    int otherPauses = 0;
    Application::pauseChanged(other) += [&otherPauses](bool) { ++otherPauses; };
    Application::Pause(other, true);
    other.Step(0.02f);
    EXPECT_EQ(otherPauses, 1);
  }
  EXPECT_TRUE(journal.empty()) << "this world's listener heard the other world's pause";
  // No AppListener exists in this test, so the event handler's entry is the only one expected.
  Application::Pause(world(), true);
  Step();
  EXPECT_EQ(journal, (Journal{"event paused"}));
}

TEST_F(ApplicationTest, PauseIsDeliveredAtTheStartOfTheNextFrameOncePerChange) {
  CreateObject("l").AddComponent<AppListener>(journal);
  world().pollEvents = [this](World&) { journal.push_back("poll"); };
  Application::Pause(world(), true);
  // Repeats the state already asked for; the journal below still holds one pause per listener, not
  // two.
  Application::Pause(world(), true);
  EXPECT_TRUE(journal.empty());
  Step();
  EXPECT_EQ(journal, (Journal{"poll", "component paused", "event paused"}));
  EXPECT_TRUE(Application::isPaused(world()));
  journal.clear();
  Application::Pause(world(), false);
  Step();
  EXPECT_EQ(journal, (Journal{"poll", "component resumed", "event resumed"}));
}

// Fixed steps, updates and game-time waits stand still while paused; real time goes on.
class Ticker : public Component {
 public:
  void FixedUpdate() override { ++fixedSteps; }
  Routine WaitGame(float seconds) {
    co_await Seconds{seconds};
    waited = true;
  }
  int fixedSteps = 0;
  bool waited = false;
};

TEST_F(ApplicationTest, WhilePausedNoFrameOfTheGameRunsAndResumeGoesOnWhereItStopped) {
  GameObject& o = CreateObject("o");
  Counter& counter = o.AddComponent<Counter>();
  Ticker& ticker = o.AddComponent<Ticker>();
  ticker.StartRoutine(ticker.WaitGame(1));
  SetFrameDelta(0.05f);
  Step(10);  // half a second of the game
  // Snapshots taken right before the pause, so that what follows can be checked as exact
  // differences.
  const int updates = counter.updates;
  const int fixedSteps = ticker.fixedSteps;
  const int frames = Time::frameCount(world());
  const float gameTime = Time::time(world());
  const float unscaled = Time::unscaledTime(world());
  const float real = Time::realtimeSinceStartup(world());

  Application::Pause(world(), true);
  Step(100);  // five seconds away from the game
  EXPECT_EQ(counter.updates, updates);
  EXPECT_EQ(ticker.fixedSteps, fixedSteps);
  EXPECT_FALSE(ticker.waited);
  EXPECT_EQ(Time::frameCount(world()), frames);
  EXPECT_FLOAT_EQ(Time::time(world()), gameTime);
  EXPECT_FLOAT_EQ(Time::unscaledTime(world()), unscaled);
  EXPECT_NEAR(Time::realtimeSinceStartup(world()), real + 5, 1e-3);

  Application::Pause(world(), false);
  // The real clock has moved on by 100 x 0.05 = 5 s, yet game time may grow by only 0.05 s here.
  Step();  // one frame's worth, not the whole pause
  EXPECT_EQ(counter.updates, updates + 1);
  EXPECT_EQ(Time::frameCount(world()), frames + 1);
  EXPECT_NEAR(Time::time(world()), gameTime + 0.05f, 1e-5);
  EXPECT_FALSE(ticker.waited);
  // Ten frames ran before the pause and one after it; these nine make 20 x 0.05 = 1 s, the length
  // of the wait. Paused time leaking into the wait would have ended it by the check above.
  Step(9);
  EXPECT_TRUE(ticker.waited);  // one second of the game after it began
}

TEST_F(ApplicationTest, QuitRunsQuitHooksThenStopsTheRun) {
  auto& listener = CreateObject("l").AddComponent<AppListener>(journal);
  auto& counter = listener.gameObject().AddComponent<Counter>();
  Step();
  EXPECT_FALSE(world().QuitRequested());
  // Stays installed, so the last Step below asks to quit again, and the journal must still hold
  // just two entries.
  world().pollEvents = [](World& w) { Application::Quit(w); };  // the window closing
  Step();
  EXPECT_EQ(journal, (Journal{"component quit", "event quit"}));
  EXPECT_TRUE(world().QuitRequested());
  EXPECT_EQ(counter.updates, 1);  // the quitting frame goes no further
  Step();
  EXPECT_EQ(journal.size(), 2u);
}

// The platform is matched exactly, so this passes only where Application reports Linux; the
// version merely has to be non-empty.
TEST(Application, FactsAboutTheProgram) {
  EXPECT_FALSE(Application::version().empty());
  EXPECT_EQ(Application::platform(), "Linux");
}

}  // namespace
}  // namespace eng::test
