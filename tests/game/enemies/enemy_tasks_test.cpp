// The enemies' reaction, hold, check and wait tasks, run by a behaviour graph on an enemy with
// clips of its own.
#include "game/enemies/tasks/enemy_tasks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/clip_table.h"
#include "engine/bt/behaviour_graph.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/core/layers.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/load_context.h"
#include "engine/math/random.h"
#include "game/enemies/tasks/impact_receiver.h"
#include "game/player/damage/health.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

using K = KnockBackType;
using nlohmann::json;

// A bare list of variables that Enemy wraps in brackets. The last three are bound to properties
// and follow the enemy's own state; the others live on the board.
constexpr const char* kVariables = R"(
    {"name": "hit", "type": "bool"}, {"name": "knockBackType", "type": "Game.KnockBackType"},
    {"name": "hitInfo", "type": "Game.HitInfo"}, {"name": "webbed", "type": "bool"},
    {"name": "electrocuted", "type": "bool"}, {"name": "dodged", "type": "bool"},
    {"name": "attackCooldown", "type": "float"},
    {"name": "target", "type": "Game.Damageble", "property": "currentTarget"},
    {"name": "targetTransform", "type": "Eng.Transform", "property": "targetTransform"},
    {"name": "animancer", "type": "Eng.AnimationPlayer", "property": "animancer"})";

// Reactions over a long wait: the reaction clears its trigger as it starts.
constexpr const char* kReactionRoot = R"({"type": "PrioritySelector", "children": [
    { "name": "react", "guard": {"type": "Bt.CheckBool", "params": {"variable": {"bind": "hit"}},
                                 "recheck": false},
      "type": "Sequence", "children": [
        {"type": "Bt.SetBool", "params": {"variable": {"bind": "hit"}, "value": false}},
        {"name": "stagger", "type": "EnemyTasks.Stagger", "params": {
          "animancer": {"bind": "animancer"}, "staggerSlight": ["HitS"],
          "staggerMedium": ["HitM"], "staggerStrong": ["HitL"]}} ] },
    { "type": "Bt.Wait", "params": {"waitTime": 1000} } ]})";

// Holds the clips, the hero and the parsed graphs. Each test passes Enemy the graph root it wants,
// then watches the enemy's state, the playing clip and the board.
class EnemyTasksTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::Layers::Set(world(), 10, "NoPhysicInteractions");
    // The tests' waits are built on these lengths: half a second for HitS and HitM, one second for
    // HitL. Idle loops, so it never ends a wait by itself.
    clips_ = std::make_unique<eng::ClipTable>();
    eng::LoadContext ctx(world().data(), "clips/test.json", "asset \"Test\"");
    eng::ReadFieldsFromJson(*clips_, json::object({{"clips", json::parse(R"([
        {"name": "HitS", "length": 0.5}, {"name": "HitM", "length": 0.5},
        {"name": "HitL", "length": 1}, {"name": "Idle", "length": 1, "loop": true}])")}}),
                            ctx);
    // The table is filled by hand here, so its after-load step has to be called by hand too,
    // before a player uses it.
    clips_->OnLoaded(ctx);
    eng::GameObject& h = CreateObject("hero");
    h.transform().SetPosition({0, 3, 0});  // above and behind: the push stays flat
    h.AddComponent<Health>();
    hero = &h.AddComponent<Damageble>();
    hero->overrideHealth = 100;
    hero->groupID = 0;
  }

  // Builds a complete enemy around the given root and steps once, so the graph has already started
  // when this returns. It also points owner at the new tree.
  EnemyBase& Enemy(const std::string& root, const eng::Vec3& at = {0, 0, 2}) {
    eng::GameObject& o = CreateObject("thug");
    o.transform().SetPosition(at);
    o.AddComponent<Health>();
    EnemyBase& e = o.AddComponent<EnemyBase>();
    e.overrideHealth = 30;
    e.groupID = 1;
    o.AddComponent<ImpactReceiver>();
    o.AddComponent<eng::PathAgent>();  // without a mesh agent: it only names the agent type
    // The player gets a plain pointer; the fixture keeps the table.
    o.AddComponent<eng::AnimationPlayer>().SetClips(clips_.get());
    // Kept until the fixture ends, because the tree owner is given a reference. Holding each graph
    // by pointer keeps its address fixed when the vector grows.
    graphs_.push_back(eng::bt::ParseGraph(
        world().data(),
        json::parse(std::string(R"({"name": "T", "agent": "Game.EnemyBase", "variables": [)") +
                    kVariables + R"(], "root": )" + root + "}"),
        "data/graphs/t.json"));
    owner = &o.AddComponent<eng::bt::BehaviourTreeOwner>();
    owner->SetGraph(*graphs_.back());
    Step();
    return e;
  }
  HitInfoPtr From(EnemyBase& e, int damage, K kind) {
    return MakeHit(&hero->transform(), &e.transform(), damage, kind);
  }
  // Looks at layer 0 alone and gives empty text when there is no player or nothing is playing.
  std::string Playing(EnemyBase& e) {
    auto* player = e.GetComponent<eng::AnimationPlayer>();
    return player && player->IsPlaying() ? std::string(player->Layer(0).CurrentState().clipName())
                                         : "";
  }

  Damageble* hero = nullptr;
  // Follows the newest enemy, so a test that builds several reaches an older tree by some other
  // way.
  eng::bt::BehaviourTreeOwner* owner = nullptr;

 private:
  std::unique_ptr<eng::ClipTable> clips_;
  std::vector<std::unique_ptr<eng::bt::BehaviourGraph>> graphs_;
};

TEST_F(EnemyTasksTest, EachReactionPlaysItsClipAndPushesFlatAwayFromTheAttacker) {
  struct Case {
    K kind;
    const char* clip;
    float push;
  };
  // Ultimate borrows the strong clip and push, having none of its own in this graph. Inplace plays
  // the slight clip without any push.
  const Case cases[] = {{K::Slight, "HitS", 4},
                        {K::Medium, "HitM", 6},
                        {K::Strong, "HitL", 30},
                        {K::Ultimate, "HitL", 30},
                        {K::Inplace, "HitS", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EnemyBase& e = Enemy(kReactionRoot);
    // Hit would normally store this record. It is put on the board by hand because the reaction
    // takes its push direction from the attacker named in it.
    owner->blackboard().SetRecord("hitInfo", From(e, 0, c.kind));
    // Called directly to get round the filter and the damage; an Inplace passed to Hit would be
    // kept without a reaction.
    e.PlayKnockBack(c.kind);
    Step();
    EXPECT_EQ(Playing(e), c.clip);
    EXPECT_TRUE(e.staggering);
    // The kind is used up as the reaction starts, so the board is back at None while the clip
    // still plays.
    EXPECT_EQ(owner->blackboard().GetEnum<K>("knockBackType"), K::None);
    const eng::Vec3 impact = e.GetComponent<ImpactReceiver>()->impact;
    // From the hero at (0, 3, 0) to the enemy at (0, 0, 2) the flat direction is (0, 0, 1), so a
    // slight push is 4 along z. If height counted, z would be about 2.2, outside the tolerance.
    EXPECT_NEAR(impact.z, c.push, 0.5f) << "straight away from the hero, whatever his height";
    EXPECT_FLOAT_EQ(impact.y, 0);
    EXPECT_NEAR(impact.x, 0, 1e-4f);
    world().Destroy(e.gameObject());
    Step();
  }
}

TEST_F(EnemyTasksTest, TheReactionEndsWithItsClipAndTheEnemyCanBeTargetedAgain) {
  EnemyBase& e = Enemy(kReactionRoot);
  e.Hit(From(e, 1, K::Strong));
  Step();
  EXPECT_FALSE(e.canBeTarget);
  EXPECT_TRUE(e.staggering);
  // Just past the one second of HitL.
  StepSeconds(1.1f);
  EXPECT_TRUE(e.canBeTarget);
  EXPECT_FALSE(e.staggering);
}

TEST_F(EnemyTasksTest, ASecondHitEndsTheRunningReactionAndOnlyTheNewestClipCounts) {
  EnemyBase& e = Enemy(kReactionRoot);
  e.Hit(From(e, 1, K::Strong));
  // Half of HitL has played, so the next hit lands in the middle of a running reaction.
  StepSeconds(0.5f);
  e.Hit(From(e, 1, K::Slight));
  Step(2);  // the old reaction ends as it sees the hit, the new one starts at the next tick
  EXPECT_EQ(Playing(e), "HitS");
  // The sequence lowers the flag as its first step. The branch does not recheck its guard, so this
  // does not stop the reaction it let in, and a later hit can raise the flag again.
  EXPECT_FALSE(owner->blackboard().GetBool("hit"));
  StepSeconds(0.3f);
  EXPECT_TRUE(e.staggering) << "the strong clip's end no longer ends the reaction";
  // The two waits come to 0.6 s, past the half second of HitS.
  StepSeconds(0.3f);
  EXPECT_FALSE(e.staggering);
}

TEST_F(EnemyTasksTest, TheKillingHitDespawnsTheEnemyWhenItsClipEnds) {
  EnemyBase& e = Enemy(kReactionRoot);
  // Taken while the enemy is alive: the reference must not be used once the enemy is gone, but a
  // handle can still be asked.
  const eng::ObjectHandle body = e.gameObject().handle();
  e.SetTarget(nullptr);
  e.Hit(From(e, 100, K::Slight));
  Step();
  // A slight hit plays the strong clip because it kills.
  EXPECT_EQ(Playing(e), "HitL");
  // Long enough for the one-second clip to end, which is what removes the enemy.
  StepSeconds(1.2f);
  EXPECT_EQ(eng::SlotTable::Resolve(body), nullptr);
}

TEST_F(EnemyTasksTest, ConditionsOnTheTargetsHealthAndRange) {
  struct Case {
    const char* root;
    int heroHealth;
    bool targeted;
    bool expected;
  };
  // CheckHealth includes its limit: 50 passes against 50 and 51 fails. The range is measured in
  // three dimensions: from (0, 0, 2) to (0, 3, 0) is the root of 13, about 3.606 m, inside 4 but
  // just outside 3.6. Without a target both conditions are false.
  const Case cases[] = {
      {R"({"type": "EnemyTasks.CheckHealth", "params": {"targetTransform": {"bind":
          "targetTransform"}, "healthAmount": 50}})",
       50, true, true},
      {R"({"type": "EnemyTasks.CheckHealth", "params": {"targetTransform": {"bind":
          "targetTransform"}, "healthAmount": 50}})",
       51, true, false},
      {R"({"type": "EnemyTasks.CheckHealth", "params": {"targetTransform": {"bind":
          "targetTransform"}, "healthAmount": 50}})",
       1, false, false},
      {R"({"type": "EnemyTasks.IsPlayerInRange", "params": {"target": {"bind": "target"},
          "awarenessRange": 4}})",
       100, true, true},  // 3.6 m to the pivot point
      {R"({"type": "EnemyTasks.IsPlayerInRange", "params": {"target": {"bind": "target"},
          "awarenessRange": 3.6}})",
       100, true, false},
      {R"({"type": "EnemyTasks.IsPlayerInRange", "params": {"target": {"bind": "target"},
          "awarenessRange": 4}})",
       100, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    // Two inverters cancel out and leave the result as it was; they give the check a parent that
    // can be walked down from the root.
    EnemyBase& e = Enemy(std::string(R"({"type": "Inverter", "child": {"type": "Inverter",
        "child": )") + c.root +
                         "}}");
    // The hero is shared by all rows, so his health is set again for each.
    hero->health->health = c.heroHealth;
    e.SetTarget(c.targeted ? hero : nullptr);
    // Goes from the root, the outer inverter, to the inner one and then to the condition. The
    // casts are unchecked, so this path must match the nesting in the text above.
    auto& check = static_cast<eng::bt::ConditionNode&>(
        *static_cast<eng::bt::Composite&>(
             *static_cast<eng::bt::Composite*>(owner->root())->children[0])
             .children[0]);
    // Asked directly after the target is set, without waiting for the tree to tick.
    EXPECT_EQ(check.Check(), c.expected);
    world().Destroy(e.gameObject());
    Step();
  }
}

TEST_F(EnemyTasksTest, WaitForAttackEndsOnItsTimeOrOnADodge) {
  struct Case {
    bool dodge;
    bool returnFalse;
    const char* after;  // what runs next: "struck" on success, "withdrew" on failure
  };
  // A dodge ends the wait early either way; returnFalseWhenDodged decides only whether it ends as
  // a failure or a success.
  const Case cases[] = {{false, true, "struck"}, {true, true, "withdrew"}, {true, false, "struck"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dodge ? "dodged" : "not dodged") +
                 (c.returnFalse ? ", failing on a dodge" : ""));
    // The result is written to "attackCooldown": 1 after the wait succeeds, 2 after it fails.
    const std::string root = std::string(R"({"type": "PrioritySelector", "children": [
        {"type": "Sequence", "children": [
          {"type": "EnemyTasks.WaitForAttack", "params": {"animancer": {"bind": "animancer"},
            "dodged": {"bind": "dodged"}, "returnFalseWhenDodged": )") +
                             (c.returnFalse ? "true" : "false") + R"(, "idleTime": 0.5,
            "idleAnimation": ["Idle"]}},
          {"type": "Bt.SetFloat", "params": {"variable": {"bind": "attackCooldown"},
                                             "value": 1}},
          {"type": "Bt.Wait", "params": {"waitTime": 100}} ]},
        {"type": "Sequence", "children": [
          {"type": "Bt.SetFloat", "params": {"variable": {"bind": "attackCooldown"},
                                             "value": 2}},
          {"type": "Bt.Wait", "params": {"waitTime": 100}} ]} ]})";
    EnemyBase& e = Enemy(root);
    // The Step inside Enemy has already started the wait, and with it the idle clip.
    EXPECT_EQ(Playing(e), "Idle");
    Step(3);
    // Written straight to the board, so neither a hero's dodge nor an attack is needed.
    if (c.dodge) owner->blackboard().SetBool("dodged", true);
    Step();
    // Read one frame after the dodge. Without one it is still 0, because the half second has not
    // passed.
    const float early = owner->blackboard().GetFloat("attackCooldown");
    // Past the idle time of 0.5 s. Each branch then sits in a 100 s wait, so the value written
    // stays in place until it is read.
    StepSeconds(0.6f);
    const float late = owner->blackboard().GetFloat("attackCooldown");
    if (c.dodge) {
      EXPECT_FLOAT_EQ(early, c.returnFalse ? 2.0f : 1.0f) << "ended in the frame of the dodge";
    } else {
      EXPECT_FLOAT_EQ(early, 0);
      EXPECT_FLOAT_EQ(late, 1);
    }
    // A 2 comes from the failure branch; other values count as a strike.
    EXPECT_STREQ(late == 2 ? "withdrew" : "struck", c.after);
    world().Destroy(e.gameObject());
    Step();
  }
}

TEST(ClipSetTest, AOneClipSetAlwaysGivesThatClipAndAnIndexIsUsedAsGiven) {
  eng::Random random(5);
  const eng::bt::ClipSet one{{"Only"}};
  // -1 asks for a random pick; ten tries on one clip must all give it.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(tasks::GetSingleAnimation(one, -1, random), "Only");
  const eng::bt::ClipSet three{{"A", "B", "C"}};
  EXPECT_EQ(tasks::GetSingleAnimation(three, 2, random), "C");
  // The scripted draw is the index itself, so 1 gives the second clip.
  random.ScriptInts({1});
  EXPECT_EQ(tasks::GetSingleAnimation(three, -1, random), "B");
}

TEST_F(EnemyTasksTest, AWeakImpactNoLongerMovesButKeepsFading) {
  eng::GameObject& o = CreateObject("pushed");
  auto& receiver = o.AddComponent<ImpactReceiver>();
  // Only the horizontal part sets the direction. A millionth is too small to give one, so the
  // force of 3 is dropped instead of being flung along z.
  receiver.AddImpact({0, 5, 1e-6f}, 3);  // straight up: nothing horizontal to push
  EXPECT_EQ(receiver.impact, (eng::Vec3{}));
  // Height is dropped from the direction, which leaves 0.25 along x.
  receiver.AddImpact({1, 2, 0}, 0.25f);
  Step(3);
  const eng::Vec3 after = o.transform().position();
  EXPECT_GT(after.x, 0) << "0.25 m/s still moves";
  // By now the push has faded below 0.2, too weak to move the object, so this position should
  // hold.
  StepSeconds(0.5f);
  const eng::Vec3 held = o.transform().position();
  EXPECT_LT(receiver.impact.x, 0.2f);
  StepSeconds(0.5f);
  EXPECT_EQ(o.transform().position(), held);
  // The impact keeps shrinking while the object stands still and is not cut to zero, so later
  // pushes add to what remains.
  EXPECT_GT(receiver.impact.x, 0);
  EXPECT_LT(receiver.impact.x, 0.1f);
}

}  // namespace
}  // namespace game
