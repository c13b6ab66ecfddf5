// The enemies' strike, block, strafe and chase tasks, run by a behaviour graph on an enemy that
// stands on a small navigation mesh with a hero to fight.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/clip_table.h"
#include "engine/bt/behaviour_graph.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/bt/bt_node.h"
#include "engine/core/layers.h"
#include "engine/data/data_error.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/load_context.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_system.h"
#include "game/enemies/tasks/impact_receiver.h"
#include "game/enemies/tasks/melee_tasks.h"
#include "game/enemies/tasks/movement_tasks.h"
#include "game/player/damage/health.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

using nlohmann::json;

// Enemy splices this list, which has no brackets of its own, into the graph's "variables" array.
// The tests write and read hit, dodged and attackCooldown on the blackboard. The last three follow
// properties of the enemy, so a test changes the target through SetTarget and the running task
// sees it.
constexpr const char* kVariables = R"(
    {"name": "hit", "type": "bool"}, {"name": "knockBackType", "type": "Game.KnockBackType"},
    {"name": "hitInfo", "type": "Game.HitInfo"}, {"name": "dodged", "type": "bool"},
    {"name": "attackCooldown", "type": "float"},
    {"name": "target", "type": "Game.Damageble", "property": "currentTarget"},
    {"name": "targetTransform", "type": "Eng.Transform", "property": "targetTransform"},
    {"name": "animancer", "type": "Eng.AnimationPlayer", "property": "animancer"})";

// The task under test first; "attackCooldown" becomes 1 when it succeeds and 2 when it fails,
// and a raised "hit" interrupts it.
std::string Around(const std::string& task) {
  // The order of the branches is the priority: the guarded hit branch stands above the task, and
  // the failure branch is reached when the task's sequence fails. The waits of 1000 s park the
  // tree once an outcome is written, so that it does not start the task again and overwrite it.
  // The hit branch writes no outcome, which leaves attackCooldown at 0 after an interruption.
  // Task() relies on these child positions.
  return R"({"type": "PrioritySelector", "children": [
      {"guard": {"type": "Bt.CheckBool", "params": {"variable": {"bind": "hit"}}},
       "type": "Bt.Wait", "params": {"waitTime": 1000}},
      {"type": "Sequence", "children": [)" +
         task + R"(,
        {"type": "Bt.SetFloat", "params": {"variable": {"bind": "attackCooldown"}, "value": 1}},
        {"type": "Bt.Wait", "params": {"waitTime": 1000}} ]},
      {"type": "Sequence", "children": [
        {"type": "Bt.SetFloat", "params": {"variable": {"bind": "attackCooldown"}, "value": 2}},
        {"type": "Bt.Wait", "params": {"waitTime": 1000}} ]} ]})";
}

// The upper threshold equals the chaseSpeed of 4 used below, so an enemy at full speed sits on
// Run.
constexpr const char* kRun = R"({"children": [{"clip": "Walk", "threshold": 0},
                                              {"clip": "Run", "threshold": 4}]})";

// SetUp builds what all enemies of a test share: the floor, the clips and a hero 10 m north of the
// origin. Enemy then makes a fighter at the origin, wraps the given task in a graph and points
// path, rig and owner at that latest fighter. Tests drive it with steps and blackboard values and
// read the result through Outcome. Those that loop over cases destroy the enemy and step once, so
// that the next case starts with a single enemy again.
class AttackMoveTasksTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::LogCapture quiet;
    eng::Layers::Set(world(), 10, "NoPhysicInteractions");
    eng::NavGeometry floor;
    // A square of 40 m around the origin at height 0 leaves room for the 10 m chase and for steps
    // to any side.
    floor.AddGroundQuad(-20, -20, 20, 20, 0);
    eng::NavMesh mesh;
    ASSERT_TRUE(mesh.BuildFromGeometry(floor, eng::NavBuildSettings{}));
    world().Service<eng::NavSystem>().SetMesh(std::move(mesh));
    clips_ = std::make_unique<eng::ClipTable>();
    eng::LoadContext ctx(world().data(), "clips/test.json", "asset \"Test\"");
    // Strike is the one clip that does not loop, and its length of 1 s sets the timings in the
    // strike tests. The looping clips have no end of their own, so blocks and strafes must end by
    // their durations.
    eng::ReadFieldsFromJson(*clips_, json::object({{"clips", json::parse(R"([
        {"name": "Strike", "length": 1}, {"name": "Guard", "length": 1, "loop": true},
        {"name": "Walk", "length": 1, "loop": true}, {"name": "Run", "length": 0.6, "loop": true},
        {"name": "StepL", "length": 1, "loop": true}, {"name": "StepR", "length": 1, "loop": true},
        {"name": "StepB", "length": 1, "loop": true}])")}}),
                            ctx);
    // The table is filled by hand here, so its load hook is called by hand too, before a player is
    // given the clips.
    clips_->OnLoaded(ctx);
    eng::GameObject& h = CreateObject("hero");
    h.transform().SetPosition({0, 0, 10});
    h.AddComponent<Health>();
    hero = &h.AddComponent<Damageble>();
    hero->overrideHealth = 100;
    hero->groupID = 0;
  }

  // Stepped once, so that the graph has started the task, unless asked not to.
  EnemyBase& Enemy(const std::string& task, bool start = true) {
    const eng::Vec3 at{};
    eng::GameObject& o = CreateObject("thug");
    o.transform().SetPosition(at);
    o.AddComponent<Health>();
    EnemyBase& e = o.AddComponent<EnemyBase>();
    e.overrideHealth = 30;
    e.groupID = 1;
    o.AddComponent<ImpactReceiver>();
    o.AddComponent<eng::NavMeshAgent>();
    path = &o.AddComponent<eng::PathAgent>();
    rig = &o.AddComponent<eng::Animator>();
    auto& player = o.AddComponent<eng::AnimationPlayer>();
    player.SetClips(clips_.get());
    player.SetAnimator(rig);
    // The owner is given a reference to the graph, so graphs_ keeps every parsed graph for as long
    // as the fixture lives. The unique_ptr keeps its address fixed when the vector grows.
    graphs_.push_back(eng::bt::ParseGraph(
        world().data(),
        json::parse(std::string(R"({"name": "T", "agent": "Game.EnemyBase", "variables": [)") +
                    kVariables + R"(], "root": )" + Around(task) + "}"),
        "data/graphs/t.json"));
    owner = &o.AddComponent<eng::bt::BehaviourTreeOwner>();
    owner->SetGraph(*graphs_.back());
    // The target is set before the first step because a task that starts without one can fail at
    // once.
    e.SetTarget(hero);
    if (start) Step();
    return e;
  }
  // 0 while the task runs, 1 once it succeeded, 2 once it failed.
  float Outcome() const { return owner->blackboard().GetFloat("attackCooldown"); }
  // Walks the fixed shape made by Around: child 1 of the selector is the task's sequence, and
  // child 0 of that is the task. The casts are unchecked, so T must be the type named in the JSON
  // and a change to Around must be repeated here.
  template <class T>
  T& Task() {
    auto& selector = static_cast<eng::bt::Composite&>(*owner->root());
    auto& sequence = static_cast<eng::bt::Composite&>(*selector.children[1]);
    return static_cast<T&>(static_cast<eng::bt::ActionNode&>(*sequence.children[0]).task());
  }
  // Gives an empty string when there is no player or nothing plays, so a comparison with a clip
  // name fails cleanly instead of reading a missing state.
  std::string Playing(EnemyBase& e) {
    auto* player = e.GetComponent<eng::AnimationPlayer>();
    return player && player->IsPlaying() ? std::string(player->Layer(0).CurrentState().clipName())
                                         : "";
  }
  // Drops the height before measuring: from (0, 4, 3) to the origin it gives 3, not 5.
  float Flat(const eng::Vec3& a, const eng::Vec3& b) {
    eng::Vec3 d = a - b;
    d.y = 0;
    return d.Magnitude();
  }

  Damageble* hero = nullptr;
  // This and the two pointers below belong to the latest enemy and must not be used between its
  // destruction and the next call of Enemy.
  eng::PathAgent* path = nullptr;
  eng::Animator* rig = nullptr;
  eng::bt::BehaviourTreeOwner* owner = nullptr;

 private:
  std::unique_ptr<eng::ClipTable> clips_;
  std::vector<std::unique_ptr<eng::bt::BehaviourGraph>> graphs_;
};

TEST_F(AttackMoveTasksTest, AStrikeMakesTheEnemyAsStaggerableAsAskedOnlyWhileItPlays) {
  struct Case {
    bool taskStaggerable;
    bool enemyStaggerable;
  };
  // In the first and last case the enemy starts with the opposite of what the task asks, which
  // proves that the task writes the flag. In the second both are false, yet the flag must be true
  // afterwards: the end of a strike sets it and does not restore the earlier value.
  const Case cases[] = {{false, true}, {false, false}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("task ") + (c.taskStaggerable ? "staggerable" : "steady") +
                 ", enemy " + (c.enemyStaggerable ? "staggerable" : "steady"));
    EnemyBase& e = Enemy(std::string(R"({"type": "EnemyTasks.NormalAttackAI", "params": {
        "animancer": {"bind": "animancer"}, "playerTransform": {"bind": "targetTransform"},
        "attackAnimation": ["Strike"], "canBeStagger": )") +
                             (c.taskStaggerable ? "true" : "false") + "}}",
                         false);
    // Has to come before the first step, or it would overwrite what the task set at its start.
    e.canBeStagger = c.enemyStaggerable;
    Step();
    EXPECT_EQ(Playing(e), "Strike");
    EXPECT_EQ(e.canBeStagger, c.taskStaggerable);
    StepSeconds(0.5f);
    EXPECT_EQ(e.canBeStagger, c.taskStaggerable);
    EXPECT_EQ(Outcome(), 0) << "the strike lasts as long as its clip";
    // Together with the 0.5 s above this makes 1.1 s, just past the clip's 1 s.
    StepSeconds(0.6f);
    EXPECT_EQ(Outcome(), 1) << "ended with its clip";
    EXPECT_TRUE(e.canBeStagger) << "staggerable again once it stopped";
    world().Destroy(e.gameObject());
    Step();
  }
}

TEST_F(AttackMoveTasksTest, RootMotionIsOnForTheStrikeAndOffAfterItWhetherItEndsOrIsCut) {
  struct Case {
    bool interrupt;
    bool autoRotate;
  };
  const Case cases[] = {{false, false}, {true, false}, {false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.interrupt ? "interrupted" : "to its end") +
                 (c.autoRotate ? ", turning on its own" : ""));
    EnemyBase& e = Enemy(std::string(R"({"type": "EnemyTasks.NormalAttackAI", "params": {
        "animancer": {"bind": "animancer"}, "playerTransform": {"bind": "targetTransform"},
        "attackAnimation": ["Strike"], "useRootMotion": true, "autoRotateWhileRootMotion": )") +
                         (c.autoRotate ? "true" : "false") + "}}");
    EXPECT_TRUE(rig->applyRootMotion());
    // The enemy's own turning is switched off unless the task asks for it, so that two sources do
    // not turn it at once.
    EXPECT_EQ(e.rotate, c.autoRotate) << "the hero is 10 m away";
    StepSeconds(0.3f);
    if (c.interrupt) {
      // Raises the guard of the higher branch 0.3 s into the strike. The selector then drops the
      // task midway, and the cleanup checked below has to happen on that path too.
      owner->blackboard().SetBool("hit", true);
      Step();
      EXPECT_EQ(Outcome(), 0);
    } else {
      // 0.3 s and 0.8 s add up to 1.1 s, so the 1 s clip has run out.
      StepSeconds(0.8f);
      EXPECT_EQ(Outcome(), 1);
    }
    EXPECT_FALSE(rig->applyRootMotion());
    EXPECT_TRUE(e.rotate);
    world().Destroy(e.gameObject());
    Step();
  }
}

TEST_F(AttackMoveTasksTest, AStrikeWithRootMotionTurnsToFaceTheTargetAlongTheGround) {
  hero->transform().SetPosition({10, 4, 0});  // east of the enemy, and above it
  EnemyBase& e = Enemy(R"({"type": "EnemyTasks.NormalAttackAI", "params": {
      "animancer": {"bind": "animancer"}, "playerTransform": {"bind": "targetTransform"},
      "attackAnimation": ["Strike"], "useRootMotion": true}})");
  EXPECT_FALSE(e.rotate);
  StepSeconds(0.6f);
  // The enemy started facing north, so the turn is the task's work. Aiming at the raised hero
  // directly would give about (0.93, 0.37, 0), from 10 and 4 divided by 10.77, and fail both
  // checks. With the height left out the direction is (1, 0, 0).
  const eng::Vec3 facing = e.transform().forward();
  EXPECT_NEAR(facing.x, 1, 1e-3f);
  EXPECT_NEAR(facing.y, 0, 1e-3f);
}

TEST_F(AttackMoveTasksTest, ABlockingEnemyLosesNoHealthUntilTheBlockEnds) {
  EnemyBase& e = Enemy(R"({"type": "EnemyTasks.Block", "params": {
      "animancer": {"bind": "animancer"}, "idleTime": 0.5, "idleAnimation": ["Guard"]}})");
  EXPECT_TRUE(e.isBlocking);
  EXPECT_EQ(Playing(e), "Guard");
  // The same hit of 10 is dealt during and after the block: health stays at 30 here and falls to
  // 20 below, so the block and not the hit itself made the difference.
  e.Hit(MakeHit(&hero->transform(), &e.transform(), 10, KnockBackType::None));
  EXPECT_EQ(e.health->health, 30);
  StepSeconds(0.55f);
  EXPECT_EQ(Outcome(), 1);
  EXPECT_FALSE(e.isBlocking);
  e.Hit(MakeHit(&hero->transform(), &e.transform(), 10, KnockBackType::None));
  EXPECT_EQ(e.health->health, 20);
}

TEST_F(AttackMoveTasksTest, ABlockOfRandomLengthLastsTheDrawnTime) {
  // The scripted value is the drawn time itself, not a fraction of the range. It must be queued
  // before Enemy, whose first step starts the task and makes the draw. The block then still holds
  // after 0.7 s and is over after 0.85 s.
  random().ScriptFloats({0.8f});
  EnemyBase& e = Enemy(R"({"type": "EnemyTasks.Block", "params": {
      "animancer": {"bind": "animancer"}, "randomIdleTime": true, "minIdleTime": 0.2,
      "maxIdleTime": 1, "idleAnimation": ["Guard"]}})");
  StepSeconds(0.7f);
  EXPECT_TRUE(e.isBlocking);
  StepSeconds(0.15f);
  EXPECT_FALSE(e.isBlocking);
}

TEST_F(AttackMoveTasksTest, StrafingStepsItsWayWhileFacingTheTarget) {
  struct Case {
    const char* direction;
    const char* clip;
    eng::Vec3 way;  // the hero stands north (+z)
  };
  // Sides are as seen by an enemy that faces the hero in the north, so left is -x, right is +x and
  // back is -z.
  const Case cases[] = {
      {"Left", "StepL", {-1, 0, 0}}, {"Right", "StepR", {1, 0, 0}}, {"Back", "StepB", {0, 0, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    EnemyBase& e = Enemy(std::string(R"({"type": "EnemyTasks.Straffing", "params": {
        "animancer": {"bind": "animancer"}, "playerTransform": {"bind": "targetTransform"},
        "straffingSpeed": 2, "duration": 0.5, "canBeTarget": false, "direction": ")") +
                         c.direction + R"(", "strafeLeftAnim": ["StepL"],
        "strafeRightAnim": ["StepR"], "strafeBackAnim": ["StepB"]}})");
    EXPECT_EQ(Playing(e), c.clip);
    EXPECT_FALSE(e.canBeTarget);
    const eng::Vec3 start = e.transform().position();
    // At a speed of 2 this covers about 0.6 m. The bound of 0.4 m leaves slack for the start and
    // still rules out a wrong direction, whose dot product would be zero or negative.
    StepSeconds(0.3f);
    const eng::Vec3 moved = e.transform().position() - start;
    EXPECT_GT(eng::Vec3::Dot(moved, c.way), 0.4f) << "about 0.6 m its way";
    const eng::Vec3 toHero = hero->transform().position() - e.transform().position();
    // 0.999 allows about 2.6 degrees. After 0.6 m sideways the hero, 10 m away, has shifted by
    // about 3.4 degrees, so an enemy that merely kept its first facing would fail in the two
    // sideways cases.
    EXPECT_GT(eng::Vec3::Dot(e.transform().forward(), toHero.Normalized()), 0.999f);
    // Brings the total to 0.6 s, past the duration of 0.5 s.
    StepSeconds(0.3f);
    EXPECT_EQ(Outcome(), 1);
    EXPECT_TRUE(e.canBeTarget);
    EXPECT_TRUE(path->canMove()) << "the path-finding agent carries it again";
    world().Destroy(e.gameObject());
    Step();
  }
}

TEST_F(AttackMoveTasksTest, AChaseEndsAtTheStrikingDistanceOfThePivotPointAndStaysStopped) {
  hero->pivotOffset = {0, 1, 0};
  EnemyBase& e = Enemy(std::string(R"({"type": "EnemyTasks.ChaseTarget", "params": {
      "target": {"bind": "target"}, "animancer": {"bind": "animancer"},
      "dodged": {"bind": "dodged"}, "chaseSpeed": 4, "distance": 2, "runAnimation": )") +
                       kRun + "}}");
  // Measures in three dimensions to the raised pivot, as the chase does. With the pivot 1 m up, a
  // gap of 2 m means about 1.73 m along the ground.
  const auto pivotGap = [&] {
    return eng::Vec3::Distance(e.transform().position(),
                               hero->transform().position() + hero->pivotOffset);
  };
  float before = pivotGap();
  // The cap of 600 frames is 10 s, far more than the two seconds or so the run needs, and makes a
  // chase that does not end fail instead of hang. Because the gap is taken ahead of every step,
  // before ends up as the gap just ahead of the step that ended the chase.
  for (int frame = 0; frame < 600 && Outcome() == 0; ++frame) {
    before = pivotGap();
    Step();
  }
  ASSERT_EQ(Outcome(), 1);
  // One frame at 4 m/s covers about 0.067 m, and 0.02 m is slack. The last gap must therefore lie
  // between about 1.91 and 2.09 m.
  const float stride = 4.0f / 60 + 0.02f;
  EXPECT_LE(before, 2 + stride) << "it stops as the target comes within 2 m";
  EXPECT_GT(before, 2 - stride) << "and not before";
  EXPECT_TRUE(path->isStopped());
  auto* mixer = e.GetComponent<eng::AnimationPlayer>();
  EXPECT_EQ(mixer->Layer(0).CurrentState().clipName(), "Run") << "ran at full speed";
}

TEST_F(AttackMoveTasksTest, AChaseDrawsItsDistanceAtEachStartAndStopsForADodgeWhenAsked) {
  EnemyBase& e = Enemy(std::string(R"({"type": "EnemyTasks.ChaseTarget", "params": {
      "target": {"bind": "target"}, "animancer": {"bind": "animancer"},
      "dodged": {"bind": "dodged"}, "chaseSpeed": 4, "randomDistance": true,
      "minDistance": 1, "maxDistance": 3, "stopWhenPlayerDodge": true, "runAnimation": )") +
                       kRun + "}}");
  // Nothing is scripted for this first draw, so the test can hold it to the range alone.
  const float first = Task<tasks::ChaseTarget>().actualDistance();
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 3);
  // A few frames at 4 m/s cover less than half a metre. The hero stays far beyond the largest
  // possible distance of 3 m, so the end below can come from the dodge alone.
  Step(5);
  owner->blackboard().SetBool("dodged", true);
  Step();
  EXPECT_EQ(Outcome(), 1) << "a dodge ends the chase";
  EXPECT_GT(Flat(e.transform().position(), hero->transform().position()), 5);
  // Queued before the restart so that the second start takes it. The dodge is lowered as well, or
  // the new chase would end at once.
  random().ScriptFloats({2.5f});
  owner->blackboard().SetBool("dodged", false);
  owner->blackboard().SetFloat("attackCooldown", 0);
  auto& selector = static_cast<eng::bt::Composite&>(*owner->root());
  // The selector is parked in its long wait after the first outcome. Interrupting it makes the
  // next step begin again from the first child and start the task afresh.
  selector.Interrupt();  // start the chase again
  Step();
  EXPECT_FLOAT_EQ(Task<tasks::ChaseTarget>().actualDistance(), 2.5f);
}

TEST_F(AttackMoveTasksTest, AChaseWithoutATargetFails) {
  struct Case {
    const char* task;
  };
  // Shared tail of both parameter lists. The two tasks differ in what they bind: one takes the
  // target itself, the other its transform.
  const std::string params = std::string(R"("animancer": {"bind": "animancer"},
      "dodged": {"bind": "dodged"}, "distance": 2, "runAnimation": )") +
                             kRun;
  const std::string cases[] = {
      R"({"type": "EnemyTasks.ChaseTarget", "params": {"target": {"bind": "target"}, )" + params +
          "}}",
      R"({"type": "EnemyTasks.ChaseTargetAstar", "params": {"targetTransform": {"bind":
          "targetTransform"}, )" +
          params + "}}"};
  for (const std::string& task : cases) {
    SCOPED_TRACE(task);
    EnemyBase& e = Enemy(task);
    // Enemy has already started the chase, so this takes the target from a running task. Both
    // bound variables must turn empty for the two cases to fail.
    e.SetTarget(nullptr);
    Step();
    EXPECT_EQ(Outcome(), 2);
    world().Destroy(e.gameObject());
    Step();
  }
}

TEST_F(AttackMoveTasksTest, AChaseLeftToOthersWaitsForTheDistanceOrADodge) {
  EnemyBase& e = Enemy(std::string(R"({"type": "EnemyTasks.ChaseTargetAstar", "params": {
      "targetTransform": {"bind": "targetTransform"}, "animancer": {"bind": "animancer"},
      "dodged": {"bind": "dodged"}, "distance": 3, "stopWhenPlayerDodge": false,
      "runAnimation": )") +
                       kRun + "}}");
  // The chase must neither end nor move the enemy here: the hero is 10 m away and nobody else
  // commands the agent.
  Step(10);
  EXPECT_EQ(Outcome(), 0);
  EXPECT_LT(Flat(e.transform().position(), {}), 1e-4f) << "it does not command the agent";
  owner->blackboard().SetBool("dodged", true);
  Step();
  EXPECT_EQ(Outcome(), 0) << "not asked to stop for a dodge";
  // The hero is moved because the enemy stands still. 3.1 m and 2.9 m bracket the distance of 3 m
  // closely enough to show where the task ends.
  hero->transform().SetPosition({0, 0, 3.1f});
  Step();
  EXPECT_EQ(Outcome(), 0);
  hero->transform().SetPosition({0, 0, 2.9f});
  Step();
  EXPECT_EQ(Outcome(), 1);
}

TEST_F(AttackMoveTasksTest, ABadRunMixerIsAnErrorNamingTheNodeAndParameter) {
  const char* graph = R"({"name": "Bad", "agent": "Game.EnemyBase", "variables": [],
      "root": {"name": "chase", "type": "EnemyTasks.ChaseTargetAstar", "params": {
        "distance": 2, "runAnimation": {"children": []}}}})";
  // The mixer is rejected while the graph is parsed, so no enemy is needed. Being accepted counts
  // as a failure, and the message must lead a data author to the file, the parameter and the
  // reason.
  try {
    eng::bt::ParseGraph(world().data(), json::parse(graph), "data/graphs/bad.json");
    FAIL() << "accepted";
  } catch (const eng::DataError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("data/graphs/bad.json"), std::string::npos) << what;
    EXPECT_NE(what.find("runAnimation"), std::string::npos) << what;
    EXPECT_NE(what.find("at least one child"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace game
