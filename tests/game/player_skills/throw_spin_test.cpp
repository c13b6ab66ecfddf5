/*
 * Follows a thrown crate from its creation on entry, through the two web lines and the whirl, to
 * its flight, hit and removal. The tests step by clip time, so the waits depend on when the clip
 * events fire. The three cases are a throw with a target, one without, and a takeover before
 * release, where crate, lines and pending events must all be gone.
 */
#include "game/player/skills/throw_spin.h"

#include <gtest/gtest.h>

#include "engine/data/templates.h"
#include "game/player/web/web.h"
#include "tests/game/player_skills/skills_fixture.h"
#include "tests/support/temp_data_dir.h"

namespace game::test {
namespace {

class ThrowSpinTest : public SkillsFixture {
 protected:
  void SetUp() override {
    SkillsFixture::SetUp();
    // The template file has to be written before the data directory is set and searched, as the
    // prefab lookup below depends on it.
    dir.Write("templates/ThrownCrate.json", R"({"name": "ThrownCrate"})");
    eng::Templates::SetDataDir(world(), dir.path());
    spin = &AddReal<ThrowSpin>("throwSpin");
    spin->spinAnimation = eng::ClipTransition("ThrowSpin");
    spin->throwPointAnimation = eng::ClipTransition("ThrowPointWhirl");
    spin->objectToThrowPrefab = eng::Templates::Find(world(), "ThrownCrate");
    eng::GameObject& point = CreateObject("throwPoint", root);
    point.transform().SetLocalPosition({2, 1, 0});
    spin->trowPoint = &point.transform();
    eng::GameObject& line = CreateObject("webTemplate");
    // The template line is kept inactive, so only lines made from it during the move are live in
    // the scene.
    line.SetActive(false);
    spin->webPrefab = &line.AddComponent<Web>();
    hub->throwSpin = spin;
  }
  // Reads the state's reference afresh each time, so it turns null once the crate is destroyed.
  eng::GameObject* Crate() const { return spin->objectToThrow.Get(); }

  // A member, so the directory lasts as long as the test that loads from it.
  eng::test::TempDataDir dir;
  ThrowSpin* spin = nullptr;
};

TEST_F(ThrowSpinTest, WebsTheCrateWhirlsItAndHitsTheTargetOnceOnArrival) {
  RecordingEnemy& e = Enemy("target", {0, 0, 5});
  Step();
  Enter(*spin);
  ASSERT_NE(Crate(), nullptr);
  EXPECT_NEAR(Crate()->transform().position().x, ThrowSpin::kSpawnSide, 1e-4f);
  // After 0.3 s only the right line is out; by 0.65 s in total the left one has followed and the
  // crate is held.
  StepSeconds(0.3f);
  EXPECT_NE(spin->webR.Get(), nullptr);
  EXPECT_FALSE(spin->grabbed);
  StepSeconds(0.35f);
  EXPECT_NE(spin->webL.Get(), nullptr);
  EXPECT_TRUE(spin->grabbed);
  ASSERT_TRUE(RunUntil([&] { return spin->throwed; }, 200));
  EXPECT_EQ(spin->webL.Get(), nullptr);
  EXPECT_EQ(spin->webR.Get(), nullptr);
  EXPECT_TRUE(e.taken.empty()) << "the crate is still in the air";
  // The extra 0.03 s is one and a half frames, enough to step past the arrival. No hit may be
  // recorded before it.
  StepSeconds(ThrowSpin::kFlightSeconds + 0.03f);
  ASSERT_EQ(e.taken.size(), 1u);
  EXPECT_EQ(e.taken[0].damage, ThrowSpin::kThrowDamage);
  EXPECT_EQ(e.taken[0].kind, KnockBackType::Strong);
  ASSERT_TRUE(StepUntilLeft(*spin, 100));
  EXPECT_EQ(fsm->GetCurrentState(), idle);
  StepSeconds(ThrowSpin::kDestroyDelay + 0.05f);
  EXPECT_EQ(Crate(), nullptr);
  // Counted again after the crate is gone, so a second hit during the delay would show.
  EXPECT_EQ(e.taken.size(), 1u);
}

TEST_F(ThrowSpinTest, WithoutATargetTheCrateFliesAheadAndIsGone) {
  Enter(*spin);
  ASSERT_TRUE(RunUntil([&] { return spin->throwed; }, 200));
  // The pointer is kept for the position check, which must come before the destroy delay runs out.
  eng::GameObject* crate = Crate();
  ASSERT_NE(crate, nullptr);
  StepSeconds(ThrowSpin::kFlightSeconds + 0.03f);
  const eng::Vec3 at = crate->transform().position();
  const eng::Vec3 ahead = modelNode->position() + modelNode->forward() * ThrowSpin::kMissDistance;
  EXPECT_NEAR(eng::Vec3::Distance(at, ahead), 0, 0.05f);
  StepSeconds(ThrowSpin::kDestroyDelay + 0.05f);
  EXPECT_EQ(Crate(), nullptr);
}

TEST_F(ThrowSpinTest, TakenOverBeforeTheThrowLeavesNothingBehind) {
  RecordingEnemy& e = Enemy("target", {0, 0, 5});
  Step();
  Enter(*spin);
  StepSeconds(0.3f);  // the right line is out, the left one and the aim are pending
  ASSERT_NE(spin->webR.Get(), nullptr);
  // Being hit is the takeover here; leaving the state has to clear the crate and the right line
  // within one step.
  fsm->ChangeState(stagger);
  Step();
  EXPECT_EQ(Crate(), nullptr);
  EXPECT_EQ(spin->webR.Get(), nullptr);
  // Three seconds outlast the events that were pending, so a late left line or throw would be
  // caught.
  StepSeconds(3);
  EXPECT_EQ(spin->webL.Get(), nullptr);
  EXPECT_FALSE(spin->throwed);
  EXPECT_TRUE(e.taken.empty());
  EXPECT_EQ(fsm->GetCurrentState(), stagger);
}

}  // namespace
}  // namespace game::test
