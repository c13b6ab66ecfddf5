// The ranged cycle of the armed mob: the aim's time and its early end on a dodge, the shots and
// the end of a volley, and the shipped gunman's graph, which holds fire after a dodge and takes
// back its announcement once it has fired.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/bt/behaviour_graph.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/core/time.h"
#include "game/player/damage/health.h"
#include "tests/game/enemies/armed_mob_fixture.h"

namespace game::test {
namespace {

using nlohmann::json;

// Short enough to tell shots 0.1 s apart, which lie ten frames from each other. The tolerances
// below are given in multiples of it.
constexpr float kFrame = 0.01f;

// A bare list without its brackets, which Gunman adds. The last three entries name a property of
// the mob, so the tasks get his current target and animation player through them; the others are
// plain values that the tests and the tree can set.
constexpr const char* kVariables = R"(
    {"name": "hit", "type": "bool"}, {"name": "knockBackType", "type": "Game.KnockBackType"},
    {"name": "hitInfo", "type": "Game.HitInfo"}, {"name": "webbed", "type": "bool"},
    {"name": "electrocuted", "type": "bool"}, {"name": "dodged", "type": "bool"},
    {"name": "attackCooldown", "type": "float"}, {"name": "done", "type": "bool"},
    {"name": "stop", "type": "bool"},
    {"name": "target", "type": "Game.Damageble", "property": "currentTarget"},
    {"name": "targetTransform", "type": "Eng.Transform", "property": "targetTransform"},
    {"name": "animancer", "type": "Eng.AnimationPlayer", "property": "animancer"})";

// The task under test, then "done"; a "stop" guard above it interrupts it.
std::string Around(const std::string& task) {
  // The guarded wait comes first, so raising "stop" takes over from the sequence while the task is
  // still running, and lowering it lets the sequence be chosen again. The wait after "done" holds
  // the sequence open, so a finished task is not followed by a second run while the test measures.
  return R"({"type": "PrioritySelector", "children": [
      {"guard": {"type": "Bt.CheckBool", "params": {"variable": {"bind": "stop"}}},
       "type": "Bt.Wait", "params": {"waitTime": 1000}},
      {"type": "Sequence", "children": [)" +
         task + R"(,
        {"type": "Bt.SetBool", "params": {"variable": {"bind": "done"}, "value": true}},
        {"type": "Bt.Wait", "params": {"waitTime": 1000}}]}]})";
}

class ShootingTasksTest : public ArmedMobFixture {
 protected:
  void SetUp() override {
    ArmedMobFixture::SetUp();
    // Comes after the base SetUp so that this frame length is the one that stands.
    SetFrameDelta(kFrame);
  }

  // A shipped gunman running the given tree instead of his own.
  EnemyFlexible& Gunman(const std::string& root, bool withTarget = true) {
    EnemyFlexible& mob = Spawn("MobRifle", {0, 0, 8});
    // Cleared before his first step, so he never detects the hero and the task runs with an empty
    // target.
    if (!withTarget) mob.targetDetectionLayer = {};
    owner = mob.GetComponent<eng::bt::BehaviourTreeOwner>();
    graphs_.push_back(eng::bt::ParseGraph(
        world().data(),
        json::parse(std::string(R"({"name": "T", "agent": "Game.EnemyFlexible", "variables": [)") +
                    kVariables + R"(], "root": )" + root + "}"),
        "data/graphs/t.json"));
    // Replaces the shipped graph before he has taken a step, so the test's tree starts with the
    // caller's next Step.
    owner->SetGraph(*graphs_.back());
    return mob;
  }
  bool Done() const { return owner->blackboard().GetBool("done"); }
  // Game times of the gunshots heard so far.
  std::vector<double> ShotTimes() {
    // Reads the whole journal, so shots of earlier cases are included unless the test clears it
    // first.
    std::vector<double> out;
    for (const eng::AudioPlayRecord& r : world().Service<eng::AudioSystem>().journal()) {
      if (r.clip == "MobGunShot") out.push_back(r.time);
    }
    return out;
  }
  // Steps until "done" and returns the game time it took from now.
  double TimeUntilDone(int maxFrames = 500) {
    // The clock starts at the call, so whatever the task did in the steps before is not counted. A
    // task that never ends fails after maxFrames, which is 5 seconds by default.
    const double start = eng::Time::time(world());
    EXPECT_TRUE(RunUntil([&] { return Done(); }, maxFrames));
    return eng::Time::time(world()) - start;
  }

  // Points at the latest gunman's tree. Done and the "stop" flag go through it, so they concern
  // only the mob spawned last.
  eng::bt::BehaviourTreeOwner* owner = nullptr;

 private:
  // Each graph is kept until the test ends, since its owner received it by reference. The pointers
  // also keep the graphs in place when the vector grows over several gunmen.
  std::vector<std::unique_ptr<eng::bt::BehaviourGraph>> graphs_;
};

std::string FireTask(int bullets, float cooldown, const char* clip) {
  // The pieces are joined as text, so the numbers go in as to_string writes them, 0.1 as 0.100000,
  // and the clip name must need no escaping.
  return R"({"type": "EnemyTasks.Fire", "params": {"playerTransform": {"bind": "targetTransform"},
      "animancer": {"bind": "animancer"}, "attackAnimation": [")" +
         std::string(clip) + R"("], "numberOfBullet": )" + std::to_string(bullets) +
         R"(, "fireCooldown": )" + std::to_string(cooldown) + R"(, "multiplier": 0.5}})";
}

std::string AimTask(float minTime, float maxTime) {
  // The task gets "dodged" as a binding, so it can see a dodge that happens in the middle of the
  // aim.
  return R"({"type": "EnemyTasks.Aim", "params": {"playerTransform": {"bind": "targetTransform"},
      "animancer": {"bind": "animancer"}, "dodged": {"bind": "dodged"},
      "attackAnimation": ["MobAimRifle"], "aimTimeMin": )" +
         std::to_string(minTime) + R"(, "aimTimeMax": )" + std::to_string(maxTime) + "}}";
}

TEST_F(ShootingTasksTest, AVolleyFiresOneCooldownApartAndEndsAtTheLastWaitOrTheClipsEnd) {
  struct Case {
    const char* what;
    int bullets;
    float cooldown;
    const char* clip;  // MobFireRifle 0.7 s, MobFirePistol 0.6 s
    bool withTarget;
    std::vector<double> shotsAt;
    double endsAt;
  };
  // A volley ends after bullets times cooldown or with the clip, whichever comes first. Three at
  // 0.1 end at 0.3, inside the 0.7 s rifle clip. Three at 0.45 would need 1.35, so the 0.6 s
  // pistol clip cuts them off and the third shot, due at 0.9, never comes. Without a target the
  // timing is the same but nothing is fired.
  const Case cases[] = {
      {"three at 0.1", 3, 0.1f, "MobFireRifle", true, {0, 0.1, 0.2}, 0.3},
      {"one", 1, 0.1f, "MobFireRifle", true, {0}, 0.1},
      {"the clip ends first", 3, 0.45f, "MobFirePistol", true, {0, 0.45}, 0.6},
      {"no target: no shot, same end", 3, 0.1f, "MobFireRifle", false, {}, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world().Service<eng::AudioSystem>().ClearJournal();
    EnemyFlexible& mob = Gunman(Around(FireTask(c.bullets, c.cooldown, c.clip)), c.withTarget);
    Step();  // the tree starts the volley
    // Taken after the step that starts the volley, because the first shot leaves in that same
    // step; this is why the tables begin at 0.
    const double start = eng::Time::time(world());
    const double took = TimeUntilDone();
    const std::vector<double> shots = ShotTimes();
    // Stops the test on a wrong count, since the loop below indexes both lists together.
    ASSERT_EQ(shots.size(), c.shotsAt.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
      EXPECT_NEAR(shots[i] - start, c.shotsAt[i], kFrame * 1.5) << "shot " << i;
    }
    // The graph sees the end at its next tick.
    EXPECT_NEAR(took, c.endsAt + kFrame, kFrame * 1.5);
    world().Destroy(mob.gameObject());
    Step();
  }
}

TEST_F(ShootingTasksTest, AnInterruptedVolleyStopsShootingAndTheNextOneStartsAfresh) {
  Gunman(Around(FireTask(5, 0.1f, "MobFireRifle")));
  Step();
  // By now the shots at 0 and 0.1 have gone. The other three would be due at 0.2, 0.3 and 0.4, so
  // the full second under "stop" leaves ample room for a stray one to show.
  StepSeconds(0.15f);
  ASSERT_EQ(ShotTimes().size(), 2u);
  owner->blackboard().SetBool("stop", true);
  StepSeconds(1.0f);
  EXPECT_EQ(ShotTimes().size(), 2u) << "the routine ended with the task";
  EXPECT_FALSE(Done());
  owner->blackboard().SetBool("stop", false);
  Step(2);
  const double took = TimeUntilDone();
  EXPECT_EQ(ShotTimes().size(), 7u) << "all five of the new volley";
  // Five shots at 0.1 take 0.5, less the part already spent in the two steps above. The margin is
  // wider than in the volley test because the switch back to the sequence also falls within those
  // steps.
  EXPECT_NEAR(took, 0.5 - kFrame, kFrame * 2.5);
}

TEST_F(ShootingTasksTest, TheAimHoldsForADrawnTimeWithinItsBoundsShowingTheLine) {
  struct Case {
    float minTime;
    float maxTime;
  };
  // A wide range, equal bounds that leave no choice, and a narrow range. Each runs with four
  // seeds, so the bounds are checked against several draws and not just one lucky time.
  const Case cases[] = {{1.0f, 1.6f}, {0.5f, 0.5f}, {0.2f, 0.3f}};
  for (const Case& c : cases) {
    for (int seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(std::to_string(c.minTime) + ".." + std::to_string(c.maxTime) + " seed " +
                   std::to_string(seed));
      // Seeded before the gunman is made, so everything drawn for him, the aim's length included,
      // repeats from run to run.
      random().Seed(static_cast<std::uint64_t>(seed));
      EnemyFlexible& mob = Gunman(Around(AimTask(c.minTime, c.maxTime)));
      // Counted before the step because the sound journal carries over from the earlier rounds;
      // only the difference belongs to this aim.
      const int aimSounds = SoundsPlayed("MobGunAim");
      Step();
      EXPECT_TRUE(mob.shooter->aiming);
      EXPECT_TRUE(mob.shooter->aimLine->gameObject().activeSelf());
      EXPECT_EQ(SoundsPlayed("MobGunAim"), aimSounds + 1);
      const double took = TimeUntilDone();
      // Past the drawn time (strictly), then one tick for the graph to go on.
      EXPECT_GT(took, c.minTime);
      EXPECT_LE(took, c.maxTime + 3 * kFrame);
      EXPECT_FALSE(mob.shooter->aiming);
      EXPECT_FALSE(mob.shooter->aimLine->gameObject().activeSelf());
      world().Destroy(mob.gameObject());
      Step();
    }
  }
}

TEST_F(ShootingTasksTest, ADodgeEndsTheAimAtTheNextTickWithSuccessAndTheLineHidden) {
  // Both bounds are 5 s and the test lasts about half a second, so only the dodge can end this
  // aim.
  EnemyFlexible& mob = Gunman(Around(AimTask(5, 5)));
  StepSeconds(0.5f);
  ASSERT_TRUE(mob.shooter->aiming);
  // The dodge is expected to reach him as the one aiming at the hero, so his target is checked
  // first.
  ASSERT_EQ(mob.target.Get(), hero);
  HeroDodges();
  EXPECT_TRUE(owner->blackboard().GetBool("dodged"));
  Step();
  EXPECT_FALSE(mob.shooter->aiming);
  EXPECT_FALSE(mob.shooter->aimLine->gameObject().activeSelf());
  // The first step ends the aim; the sequence moves on to set "done" a tick later, which is why
  // one step is not enough.
  Step();
  EXPECT_TRUE(Done()) << "a dodge ends the aim with success";
}

TEST_F(ShootingTasksTest, AnInterruptedAimHidesItsLine) {
  EnemyFlexible& mob = Gunman(Around(AimTask(5, 5)));
  StepSeconds(0.5f);
  ASSERT_TRUE(mob.shooter->aimLine->gameObject().activeSelf());
  owner->blackboard().SetBool("stop", true);
  Step();
  // An interrupted aim has to clean up just like a finished one, and within a single step. "done"
  // stays down because the sequence was left before reaching it.
  EXPECT_FALSE(mob.shooter->aiming);
  EXPECT_FALSE(mob.shooter->aimLine->gameObject().activeSelf());
  EXPECT_FALSE(Done());
}

// The shipped gunmen, each with his own graph, against the hero 8 m away.
class GunmanGraphTest : public ArmedMobFixture {};

TEST_F(GunmanGraphTest, AGunmanAnnouncesAimsFiresAndTakesTheAnnouncementBack) {
  for (const char* kind : {"MobPistol", "MobRifle"}) {
    SCOPED_TRACE(kind);
    // The hero's hits pile up over both kinds, so the second gunman's shot is recognised by growth
    // and not by the list being filled.
    const std::size_t hitsBefore = hero->hits.size();
    EnemyFlexible& mob = Spawn(kind);
    ASSERT_TRUE(RunUntil([&] { return mob.shooter->aiming; }, 120));
    EXPECT_EQ(hero->alerts, 1) << "announced while aiming";
    ASSERT_TRUE(RunUntil([&] { return hero->hits.size() > hitsBefore; }, 240));
    ASSERT_TRUE(RunUntil([&] { return hero->alerts == 0; }, 120));
    EXPECT_FALSE(mob.shooter->aiming);
    EXPECT_EQ(hero->hits.back().source.Get(), &mob.transform());
    world().Destroy(mob.gameObject());
    Step();
    // Checked again after the removal: the announcement was already withdrawn, and taking the
    // gunman away must not withdraw it a second time.
    EXPECT_EQ(hero->alerts, 0);
  }
}

TEST_F(GunmanGraphTest, ADodgeDuringTheAimHoldsThatShotAndTheNextAimFiresAgain) {
  EnemyFlexible& mob = Spawn("MobPistol");
  ASSERT_TRUE(RunUntil([&] { return mob.shooter->aiming; }, 120));
  const int shots = SoundsPlayed("MobGunShot");
  HeroDodges();
  EXPECT_EQ(hero->alerts, 0) << "the dodge takes the announcement back at once";
  // The aim ends, the fire is held, the gunman waits out his reload (at most 2 s).
  ASSERT_TRUE(RunUntil([&] { return !mob.shooter->aiming; }, 5));
  StepSeconds(1.0f);
  EXPECT_EQ(SoundsPlayed("MobGunShot"), shots);
  EXPECT_TRUE(hero->hits.empty());
  EXPECT_EQ(hero->alerts, 0);
  ASSERT_TRUE(RunUntil([&] { return mob.shooter->aiming; }, 180)) << "he aims again";
  ASSERT_TRUE(RunUntil([&] { return !hero->hits.empty(); }, 240));
  EXPECT_GT(SoundsPlayed("MobGunShot"), shots);
}

TEST_F(GunmanGraphTest, AHitDuringTheAimStaggersTheGunmanAndWithdrawsHisAim) {
  EnemyFlexible& mob = Spawn("MobRifle");
  ASSERT_TRUE(RunUntil([&] { return mob.shooter->aiming; }, 120));
  ASSERT_EQ(hero->alerts, 1);
  // One point of damage, so the gunman survives and what withdraws the aim is the reaction, not
  // his death.
  mob.Hit(MakeHit(&hero->transform(), &mob.transform(), 1, KnockBackType::Medium));
  Step(2);
  EXPECT_FALSE(mob.shooter->aiming);
  EXPECT_EQ(hero->alerts, 0);
  EXPECT_TRUE(mob.staggering);
  StepSeconds(0.5f);
  EXPECT_TRUE(hero->hits.empty()) << "no shot leaves during the reaction";
}

}  // namespace
}  // namespace game::test
