/*
 * Checks that a world makes a service on first request, hands out the same one afterwards, steps
 * it as a system and destroys it after its objects. Service and component write to one global
 * event list. Each test empties that list first and compares it whole, so a missing, repeated or
 * misplaced event fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/system.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

std::vector<std::string> g_events;

// A service that is also a frame system, so both roles are exercised.
class CounterService : public System {
 public:
  explicit CounterService(World&) { g_events.push_back("made"); }
  ~CounterService() override { g_events.push_back("service gone"); }
  void Tweens() override { ++frames; }
  int frames = 0;
  int unregistered = 0;
};

class UsesService : public Component {
 public:
  void OnDestroy() override {
    // Teardown order matters: the service must still be there when components go away.
    world().Service<CounterService>().unregistered++;
    g_events.push_back("component gone");
  }
};

class ServiceTest : public test::WorldFixture {
 protected:
  void SetUp() override { g_events.clear(); }
};

TEST_F(ServiceTest, MadeOnceOnFirstUseAndRunAsASystem) {
  EXPECT_EQ(world().FindService<CounterService>(), nullptr);
  CounterService& a = world().Service<CounterService>();
  CounterService& b = world().Service<CounterService>();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(world().FindService<CounterService>(), &a);
  Step(3);
  EXPECT_EQ(a.frames, 3);
  EXPECT_EQ(g_events, std::vector<std::string>{"made"});
}

TEST(ServiceTeardown, ServicesOutliveTheWorldsObjects) {
  g_events.clear();
  {
    World world;
    world.CreateGameObject("user").AddComponent<UsesService>();
    // Requested after the user object exists, so plain reverse order of creation would destroy the
    // service first and not give the expected list. The closing brace destroys the world before
    // the comparison.
    world.Service<CounterService>();
  }
  const std::vector<std::string> expected = {"made", "component gone", "service gone"};
  EXPECT_EQ(g_events, expected);
}

}  // namespace
}  // namespace eng
