// What the swing and the water skate tell the achievement hub and the analytics.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/liveops/tracker_controller.h"
#include "platform/services/service_hub.h"
#include "sdk/core/services/service_locator.h"
#include "tests/game/player_traversal/traversal_fixture.h"

namespace game::test {

namespace {

class NoticesTest : public TraversalFixture {
 protected:
  void SetUp() override {
    TraversalFixture::SetUp();
    hub = &CreateObject("achievements").AddComponent<AchievementObserver>();
    refs->achievementObserver = hub;
  }
  static int Zeros(const std::vector<eng::Vec3>& seen) {
    return static_cast<int>(std::count(seen.begin(), seen.end(), eng::Vec3{}));
  }

  AchievementObserver* hub = nullptr;
};

// Each frame of the swing adds a point to the distance; the zero vector at the end closes it,
// and nothing may follow it, or the next swing's first stretch would be counted from here.
TEST_F(NoticesTest, SwingReportsEveryFrameAndClosesWithZeroWhateverEndsIt) {
  struct Case {
    const char* name;
    float releaseAt;  // below 0: held until the test changes state
    PlayerStateBase* exit;
  };
  const Case cases[] = {{"released into a jump", 1.2f, jumpFromSwing},
                        {"left for another state", -1, land}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<eng::Vec3> seen;
    std::vector<eng::Vec3> path;
    const eng::EventToken token =
        hub->onPlayerSwing.Add([&](const eng::Vec3& p) { seen.push_back(p); });
    PressSwing(true);
    Swinging({0, 75, 0});
    float t = 0;
    while (fsm->GetCurrentState() == swing && t < 1.5f) {
      if (c.releaseAt >= 0 && t >= c.releaseAt) PressSwing(false);
      Step();
      t += frameDelta();
      if (fsm->GetCurrentState() == swing) path.push_back(root->transform().position());
    }
    if (fsm->GetCurrentState() == swing) fsm->ChangeState(c.exit);
    EXPECT_EQ(fsm->GetCurrentState(), c.exit);
    ASSERT_EQ(seen.size(), path.size() + 1);
    for (std::size_t i = 0; i < path.size(); ++i) {
      EXPECT_NEAR(eng::Vec3::Distance(seen[i], path[i]), 0, 1e-4f) << "frame " << i;
    }
    EXPECT_EQ(seen.back(), eng::Vec3{});
    EXPECT_EQ(Zeros(seen), 1);
    hub->onPlayerSwing.Remove(token);
  }
}

TEST_F(NoticesTest, EveryFifthSwingOverAllInstancesSendsTheAnalytics) {
  CreateObject("analytics").AddComponent<Analytics::TrackerController>().SetFirebaseReady(true);
  const platform::ServiceJournal& journal = platform::ServiceHub::Of(world()).journal();
  Swing& fromGround = RealState<Swing>("swingFromGround");
  fromGround.rb = body;
  PressSwing(true);
  for (int entry = 1; entry <= 15; ++entry) {
    SCOPED_TRACE(entry);
    body->SetPosition({0, 75, 0});
    fsm->ChangeState(entry % 2 ? swing : &fromGround);
    fsm->ChangeState(fall);
    const std::map<std::string, std::size_t> sent = journal.eventCounts();
    EXPECT_EQ(sent.count("combat_system") ? sent.at("combat_system") : 0u,
              static_cast<std::size_t>(entry / 5));
    if (entry % 5 == 0) {
      EXPECT_NE(journal.lines().back().find(R"("params":[["action_name","_swing"]])"),
                std::string::npos)
          << journal.lines().back();
    }
  }
}

// Sinking into a swim hands over in the middle of the skate's frame; the skate must not report
// its position after its exit has closed the segment.
TEST_F(NoticesTest, WaterSkateReportsUntilItSinksAndNothingAfterItsZero) {
  eng::Collider& water = WaterVolume({0, 0, 0}, {200, 4, 200});
  std::vector<eng::Vec3> seen;
  hub->onPlayerWaterSlide.Add([&](const eng::Vec3& p) { seen.push_back(p); });
  skate->moveSpeed = 0;
  save->unlockedSkills.push_back(skateSkill.get());
  fsm->ChangeState(fall);
  body->SetPosition({0, 1, 0});
  Step();  // the hero settles there first: a report from the origin would read as an end
  body->SetVelocity({24, 0, 32});
  int frames = 0;
  fsm->OnTriggerEnter(water);
  ASSERT_EQ(fsm->GetCurrentState(), skate);
  ASSERT_TRUE(seen.empty());
  while (fsm->GetCurrentState() == skate && frames < 600) {
    Step();
    ++frames;
  }
  ASSERT_EQ(fsm->GetCurrentState(), swim);
  ASSERT_GT(seen.size(), 50u);
  EXPECT_EQ(static_cast<int>(seen.size()), frames);  // every frame but the last, then the zero
  EXPECT_EQ(seen.back(), eng::Vec3{});
  EXPECT_EQ(Zeros(seen), 1);
}

}  // namespace
}  // namespace game::test
