// Pause and quit reach the components first, then the static events.
#include "engine/core/application.h"

#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"

namespace eng::test {
namespace {

class AppListener : public Component {
 public:
  explicit AppListener(Journal& journal) : journal_(journal) {}
  void OnApplicationPause(bool paused) override {
    journal_.push_back(paused ? "component paused" : "component resumed");
  }
  void OnApplicationQuit() override { journal_.push_back("component quit"); }

 private:
  Journal& journal_;
};

class ApplicationTest : public JournalTest {
 protected:
  void SetUp() override {
    pauseToken = Application::pauseChanged +=
        [this](bool p) { journal.push_back(p ? "event paused" : "event resumed"); };
    quitToken = Application::quitting += [this] { journal.push_back("event quit"); };
  }
  void TearDown() override {
    Application::pauseChanged.Remove(pauseToken);
    Application::quitting.Remove(quitToken);
    JournalTest::TearDown();
  }
  EventToken pauseToken = 0;
  EventToken quitToken = 0;
};

TEST_F(ApplicationTest, PauseIsDeliveredAtTheStartOfTheNextFrameOncePerChange) {
  CreateObject("l").AddComponent<AppListener>(journal);
  world().pollEvents = [this](World&) { journal.push_back("poll"); };
  Application::Pause(true);
  Application::Pause(true);
  EXPECT_TRUE(journal.empty());
  Step();
  EXPECT_EQ(journal, (Journal{"poll", "component paused", "event paused"}));
  EXPECT_TRUE(Application::isPaused());
  journal.clear();
  Application::Pause(false);
  Step();
  EXPECT_EQ(journal, (Journal{"poll", "component resumed", "event resumed"}));
}

TEST_F(ApplicationTest, QuitRunsQuitHooksThenStopsTheRun) {
  auto& listener = CreateObject("l").AddComponent<AppListener>(journal);
  auto& counter = listener.gameObject().AddComponent<Counter>();
  Step();
  EXPECT_FALSE(world().QuitRequested());
  world().pollEvents = [](World&) { Application::Quit(); };  // the window closing
  Step();
  EXPECT_EQ(journal, (Journal{"component quit", "event quit"}));
  EXPECT_TRUE(world().QuitRequested());
  EXPECT_EQ(counter.updates, 1);  // the quitting frame goes no further
  Step();
  EXPECT_EQ(journal.size(), 2u);
}

TEST(Application, FactsAboutTheProgram) {
  EXPECT_FALSE(Application::version().empty());
  EXPECT_EQ(Application::platform(), "Linux");
  EXPECT_FALSE(Application::isPlaying());
  World world;
  EXPECT_TRUE(Application::isPlaying());
}

}  // namespace
}  // namespace eng::test
