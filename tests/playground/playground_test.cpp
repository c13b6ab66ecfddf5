// The engine playground scene, loaded from the real data and run headless: each of its set pieces
// must play out as authored, and the whole scene must run without a warning.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/core/named_ops.h"
#include "engine/core/transform.h"
#include "engine/data/assets.h"
#include "engine/data/data_setup.h"
#include "engine/data/templates.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/timeline/timeline_player.h"
#include "engine/tween/tween_player.h"
#include "engine/ui/ui_test_driver.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

constexpr int kPlaygroundScene = 2;

// Listens beside the dancer's tween for the operations its clip's events name.
class EventRecorder : public Component {
 public:
  void Forward() { heard.push_back("PlayForward@" + std::to_string(frame())); }
  void Backwards() { heard.push_back("PlayBackwards@" + std::to_string(frame())); }
  std::vector<std::string> heard;

 private:
  long long frame() const;
};

SF_OPERATIONS(eng::test::EventRecorder, eng::Component,
              eng::op("PlayForward", &eng::test::EventRecorder::Forward),
              eng::op("PlayBackwards", &eng::test::EventRecorder::Backwards))

class PlaygroundTest : public WorldFixture {
 protected:
  void SetUp() override {
    InstallData(world(), SF_TEST_DATA_DIR);
    world().Service<PhysicsSystem>().LoadSettings(SF_TEST_DATA_DIR);
    world().LoadScene(kPlaygroundScene);
    Step();
    ASSERT_NE(Find("Ground"), nullptr) << "the playground scene did not load";
  }

  GameObject* Find(std::string_view name) {
    for (GameObject* root : world().activeScene().roots()) {
      if (root->name() == name) return root;
    }
    return nullptr;
  }
  Transform& At(std::string_view name) {
    GameObject* object = Find(name);
    if (!object) throw std::runtime_error("no object " + std::string(name));
    return object->transform();
  }
  std::size_t Problems() { return log().Count(LogLevel::Warning) + log().Count(LogLevel::Error); }
};

long long EventRecorder::frame() const { return world().clock().frameCount(); }

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PlaygroundTest, TheCapsuleFallsAndComesToRestOnTopOfThePile) {
  Transform& capsule = At("Capsule");
  const Rigidbody& body = *capsule.gameObject().GetComponent<Rigidbody>();
  Step(10);
  EXPECT_LT(capsule.position().y, 5.0f) << "it falls";
  Step(290);
  // Lying along x on the 1.5 m top box whose top is 2 m up: its axis rests one radius above.
  ExpectNear(capsule.position(), {-10, 2.4f, 0}, 0.05f);
  EXPECT_LT(body.velocity().Magnitude(), 0.05f);
}

TEST_F(PlaygroundTest, TheSliderIsPulledAlongTheGroundAndStopsAtTheWall) {
  Transform& slider = At("Slider");
  const Rigidbody& body = *slider.gameObject().GetComponent<Rigidbody>();
  Step(30);
  EXPECT_GT(body.velocity().x, 1.0f) << "it slides toward the wall";
  EXPECT_NEAR(slider.position().y, 0.5f, 0.02f) << "along the ground";
  Step(370);
  // The wall's face is at x = 15.5; the 1 m box stops against it.
  ExpectNear(slider.position(), {15.0f, 0.5f, 0}, 0.05f);
  EXPECT_LT(body.velocity().Magnitude(), 0.05f);
}

TEST_F(PlaygroundTest, TheWalkerGoesRoundTheHedgeToItsGoal) {
  Transform& walker = At("Walker");
  const NavMeshAgent& agent = *walker.gameObject().GetComponent<NavMeshAgent>();
  ASSERT_TRUE(agent.isOnNavMesh());
  bool wentRound = true;
  const bool arrived = RunUntil(
      [&] {
        const Vec3 p = walker.position();
        // The hedge spans x in [-12, 4] at z = 20; the walker must pass beyond one of its ends.
        if (std::fabs(p.z - 20) < 0.5f && p.x > -12.5f && p.x < 4.5f) wentRound = false;
        return agent.ReachedDestination() && Vec3::Distance(p, At("WalkerGoal").position()) < 0.1f;
      },
      600);
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(wentRound);
}

TEST_F(PlaygroundTest, TheClipsEventsReachTheirOperationsInOrder) {
  GameObject& dancer = *Find("Dancer");
  EventRecorder& recorder = dancer.AddComponent<EventRecorder>();
  AnimationPlayer& player = *dancer.GetComponent<AnimationPlayer>();
  const long long start = world().clock().frameCount();
  ASSERT_TRUE(player.Play(ClipTransition("Wave")));
  Step(90);  // the 1 s clip, and then some
  ASSERT_EQ(recorder.heard.size(), 2u);
  // At 0.2 and 0.7 of the clip: the frames that cross those times at 60 frames a second.
  EXPECT_EQ(recorder.heard[0], "PlayForward@" + std::to_string(start + 12));
  EXPECT_EQ(recorder.heard[1], "PlayBackwards@" + std::to_string(start + 42));
  // The same events reached the tween beside the recorder: up, then back down.
  ExpectNear(dancer.transform().position(), {0, 0, -10}, 1e-4f);
  EXPECT_EQ(Problems(), 0u);
}

TEST_F(PlaygroundTest, TheTweenFinishesAtItsEndValue) {
  Transform& grower = At("Grower");
  Step(45);
  EXPECT_GT(grower.localScale().x, 1.0f);
  EXPECT_LT(grower.localScale().x, 2.0f);
  Step(60);
  EXPECT_EQ(grower.localScale(), (Vec3{2, 2, 2}));
  EXPECT_FALSE(grower.gameObject().GetComponent<TweenPlayer>()->tween().IsPlaying());
}

TEST_F(PlaygroundTest, TheButtonRunsItsBoundCallWhenPressedByPath) {
  Transform& lift = At("Lift");
  Step(60);
  EXPECT_EQ(lift.position(), (Vec3{5, 0, -10})) << "nothing moves it before the press";
  UiTestDriver ui(world(), [this] { Step(); });
  ASSERT_TRUE(ui.Click("PlaygroundUI/Raise"));
  Step(40);
  ExpectNear(lift.position(), {5, 3, -10}, 1e-4f);
}

TEST_F(PlaygroundTest, TheSignalsTimelineLightsItsLampsInTurnThenStops) {
  Transform& signals = At("Signals");
  auto* player = signals.gameObject().GetComponent<TimelinePlayer>();
  ASSERT_NE(player, nullptr);
  int stops = 0;
  player->stopped.Add([&](TimelinePlayer&) { ++stops; });
  const auto lit = [&] {
    std::string out;
    for (const char* lamp : {"Red", "Amber", "Green"}) {
      if (signals.Find(lamp)->gameObject().activeInHierarchy()) out += lamp;
    }
    return out;
  };
  const struct {
    float at;
    const char* lit;
  } rows[] = {{1, "Red"}, {3, "Amber"}, {5, "Green"}};
  for (const auto& row : rows) {
    StepSeconds(row.at - world().clock().time());
    EXPECT_EQ(lit(), row.lit) << "at " << row.at << " s";
  }
  // The beacon's marker at 4 s restarted its tween: it has grown to full size by 5 s.
  EXPECT_EQ(signals.Find("Beacon")->localScale(), (Vec3{1, 1, 1}));
  StepSeconds(1.5f);
  EXPECT_EQ(lit(), "") << "the lamps go back to off when the timeline stops";
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(player->playing());
}

TEST_F(PlaygroundTest, RunsTenSecondsWithoutAWarning) {
  StepSeconds(10);
  for (const LogLine& line : log().Lines()) {
    EXPECT_EQ(line.level, LogLevel::Info) << line.text;
  }
}

}  // namespace
}  // namespace eng::test
