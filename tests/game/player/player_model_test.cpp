// The model's root-motion switch: it turns the animator's root motion off, and on only when the
// model has no redirector of root motion to the hero's body, one frame after it is asked.
#include "game/player/player/player_model.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/root_motion_to_body.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

struct SwitchCase {
  const char* what;
  bool redirector;
  bool onBefore;
  bool ask;
  bool onAfter;
};

using PlayerModelTest = eng::test::WorldFixture;

TEST_F(PlayerModelTest, EnableRootMotionLeavesTheSwitchToARedirector) {
  const SwitchCase cases[] = {
      {"no redirector: on", false, false, true, true},
      {"no redirector: off", false, true, false, false},
      {"redirector: asking for on changes nothing", true, false, true, false},
      {"redirector: on stays on", true, true, true, true},
      {"redirector: off still goes off", true, true, false, false},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.what);
    eng::GameObject& object = CreateObject(std::string("Hero_Classic ") + c.what);
    eng::Animator& rig = object.AddComponent<eng::Animator>();
    PlayerModel& model = object.AddComponent<PlayerModel>();
    model.animator = &rig;
    if (c.redirector) model.motionToRigidbody = &object.AddComponent<eng::RootMotionToBody>();
    rig.SetApplyRootMotion(c.onBefore);
    model.EnableRootMotion(c.ask);
    EXPECT_EQ(rig.applyRootMotion(), c.onBefore) << "it waits a frame";
    Step(2);
    EXPECT_EQ(rig.applyRootMotion(), c.onAfter);
  }
}

}  // namespace
}  // namespace game::test
