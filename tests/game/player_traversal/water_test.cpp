/*
 * These tests drop the hero into a wide water trigger and check which state takes over and how it
 * behaves. Every test goes through Hit, which resets the skills, leaves the current state for the
 * fall, sets position and velocity, and then reports the trigger contact to the state machine
 * directly. From there real frames run, so the skate and swim states act on the physics body
 * themselves. A fast entry with the skill starts a skate, which later sinks into a swim or leaves
 * by a zip.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/layers.h"
#include "engine/physics/sphere_collider.h"
#include "game/player/states/zip_entry_state.h"
#include "game/player/traversal/swimming.h"
#include "game/player/traversal/water_skate.h"
#include "tests/game/player_traversal/traversal_fixture.h"

namespace game::test {
namespace {

class WaterTest : public TraversalFixture {
 protected:
  void SetUp() override {
    TraversalFixture::SetUp();
    water = &WaterVolume({0, 0, 0}, {200, 4, 200});  // surface node at y = 0
  }
  // The hero at the surface moving at that horizontal speed, then touching the water.
  void Hit(float speed, float down, bool skill) {
    // Hit runs several times in one test, so skills from the case before must go first, or a case
    // without the skill would still own it.
    save->unlockedSkills.clear();
    if (skill) save->unlockedSkills.push_back(skateSkill.get());
    // Going back to the fall ends the swim or skate of an earlier hit, so each contact is a fresh
    // entry.
    fsm->ChangeState(fall);
    body->SetPosition({0, 1, 0});
    // 0.6 and 0.8 make a unit direction, so the horizontal speed is exactly the argument: 25
    // becomes (15, 20), whose length is 25.
    body->SetVelocity({speed * 0.6f, -down, speed * 0.8f});
    fsm->OnTriggerEnter(*water);
  }
  eng::Collider* water = nullptr;
};

TEST_F(WaterTest, EntrySpeedPicksSkatingOrSwimming) {
  struct Case {
    const char* name;
    float speed;
    bool skill;
    bool skates;
  };
  // The limit is exclusive: exactly 25 still swims, and speed alone is not enough without the
  // skill.
  const Case cases[] = {{"25 with the skill swims", 25, true, false},
                        {"25.1 with the skill skates", 25.1f, true, true},
                        {"fast without the skill swims", 40, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hit(c.speed, 0, c.skill);
    EXPECT_EQ(fsm->GetCurrentState(), c.skates ? static_cast<PlayerStateBase*>(skate)
                                               : static_cast<PlayerStateBase*>(swim));
  }
}

TEST_F(WaterTest, SwimmingStartsSinkingAndKeepsAFifthOfTheSpeed) {
  // Horizontally the entry is (6, 8), and a fifth of that is (1.2, 1.6). The fall is treated
  // apart: a fifth of 30 would be 6, yet 8 is expected.
  Hit(10, 30, false);
  ASSERT_EQ(fsm->GetCurrentState(), swim);
  const eng::Vec3 v = body->velocity();
  EXPECT_NEAR(v.x, 1.2f, 1e-3f);
  EXPECT_NEAR(v.y, -8, 1e-3f);
  EXPECT_NEAR(v.z, 1.6f, 1e-3f);
  StepSeconds(3);
  EXPECT_EQ(fsm->GetCurrentState(), swim);
  EXPECT_NEAR(body->position().y, -0.2f, 0.3f);  // drawn to just below the surface
  input->swing = true;
  Step();
  EXPECT_EQ(fsm->GetCurrentState(), jumpHigh);
}

TEST_F(WaterTest, SkateSpeedCapDecaysUntilItSinksIntoASwim) {
  skate->moveSpeed = 0;
  Hit(40, 0, true);
  ASSERT_EQ(fsm->GetCurrentState(), skate);
  EXPECT_FLOAT_EQ(skate->maxOffGroundVelocity, 40);
  StepSeconds(1);
  // The cap loses about 7.5 in the first second, from 40 to 32.5. At that steady rate it would
  // reach zero some 5.3 seconds after the entry.
  EXPECT_NEAR(skate->maxOffGroundVelocity, 32.5f, 0.2f);
  EXPECT_LE(body->velocity().Magnitude(), skate->maxOffGroundVelocity + 0.2f);
  EXPECT_NEAR(body->position().y, 1.1f, 0.2f);  // riding on the surface
  ASSERT_TRUE(RunUntil([&] { return fsm->GetCurrentState() != skate; }, 600));
  EXPECT_EQ(fsm->GetCurrentState(), swim);
  // The swim must know which water it is in, although here it was entered from the skate and not
  // by a new trigger contact.
  EXPECT_EQ(swim->waterTransform.Get(), &water->transform());
  // The cap never goes below zero, so the hero is never turned around.
  EXPECT_GE(body->velocity().z, -1e-3f);
}

TEST_F(WaterTest, TheSkatingHintShowsOnceTheSkateHasLastedEightTenths) {
  HintBoard& board = AddHintBoard(*refs);
  Hit(40, 0, true);
  ASSERT_EQ(fsm->GetCurrentState(), skate);
  StepSeconds(0.7f);
  EXPECT_FALSE(board.waterSlide->activeSelf());
  // The two waits add up to 0.9 s, so the checks sit on either side of the 0.8 s mark.
  StepSeconds(0.2f);
  ASSERT_EQ(fsm->GetCurrentState(), skate);
  EXPECT_TRUE(board.waterSlide->activeSelf());
}

// A skate is a locomotion like the run: it looks for zip targets in view, and the zip button
// carries the hero off the water to one.
TEST_F(WaterTest, TheZipButtonCarriesASkatingHeroToAZipPointInView) {
  constexpr int kZipLayer = 9;
  eng::Layers::Set(world(), kZipLayer, "ZipPoint");
  view->gameObject().SetTag(std::string(eng::Camera::kMainCameraTag));
  view->gameObject().AddComponent<eng::Camera>();
  auto& zipState = AddState<Journaled<ZipEntryState>>("zip");
  states->zip = &zipState;
  eng::GameObject& point = CreateObject("zipPoint");
  point.SetLayer(kZipLayer);
  point.transform().SetPosition({0, 6, 30});
  auto& sphere = point.AddComponent<eng::SphereCollider>();
  sphere.SetRadius(0.3f);
  sphere.SetIsTrigger(true);

  Hit(40, 0, true);
  ASSERT_EQ(fsm->GetCurrentState(), skate);
  // These frames run without the button: the skate must find the target by itself but must not
  // leave for it yet.
  Step(5);
  ASSERT_EQ(fsm->GetCurrentState(), skate) << "the skate ended without the zip button";
  EXPECT_EQ(skate->zipPoint, point.transform().position()) << "the skate sees no zip target";
  input->zip = true;
  Step();
  EXPECT_EQ(fsm->GetCurrentState(), &zipState);
  EXPECT_EQ(zipState.zipPoint, point.transform().position());
}

}  // namespace
}  // namespace game::test
