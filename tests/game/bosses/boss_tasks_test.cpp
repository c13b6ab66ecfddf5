// The bosses' tasks run by their graphs: the charge's time-out and its single contact strike, the
// grab combo's early end after a missed grab, the jump attack's landing point, the heavy boss's
// intro, and an enemy held in front of a boss.
#include "game/enemies/bosses/tasks/boss_tasks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/clip_table.h"
#include "engine/bt/bt_node.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/load_context.h"
#include "engine/fx/particle_system.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/character_controller.h"
#include "tests/game/bosses/boss_fixture.h"

namespace game::test {
namespace {

using nlohmann::json;
using K = KnockBackType;

// The task first, then a long wait, so a finished task is not started again.
std::string Then(const std::string& task) {
  return R"({"type": "Sequence", "children": [)" + task +
         R"(, {"type": "Bt.Wait", "params": {"waitTime": 1000}}]})";
}

const std::string kCharge = Then(R"({"type": "EnemyTasks.Charge", "params": {
    "playerTransform": {"bind": "targetTransform"}, "animancer": {"bind": "animancer"},
    "attackName": "charge", "chargeDuration": 5, "attackAnimationStart": ["ChargeStart"],
    "attackAnimationLoop": ["ChargeLoop"], "attackAnimationEnd": ["ChargeEnd"]}})");

std::string RageGrab(const std::string& type, const std::string& extra) {
  return Then(R"({"type": "EnemyTasks.)" + type + R"(", "params": {
      "playerTransform": {"bind": "targetTransform"}, "animancer": {"bind": "animancer"},
      "missed": {"bind": "missed"}, "attackAnimation": ["Grab"])" +
              extra + "}}");
}

const std::string kJump = Then(R"({"type": "EnemyTasks.ZavozJumpAttack", "params": {
    "playerTransform": {"bind": "targetTransform"}, "animancer": {"bind": "animancer"},
    "attackAnimation": ["Jump"]}})");

const std::string kIntro = Then(R"({"type": "EnemyTasks.AI_PlayCutSceneAnimation", "params": {
    "animancer": {"bind": "animancer"}, "startPosition": [3, 0, 4], "animation": ["Intro"]}})");

std::string Held(const std::string& type) {
  return Then(R"({"type": "EnemyTasks.)" + type + R"(", "params": {
      "target": {"bind": "target"}, "grabbedAnim": ["Held"]}})");
}

class BossTasksTest : public BossFixture {
 protected:
  void SetUp() override {
    BossFixture::SetUp();
    clips_ = std::make_unique<eng::ClipTable>();
    eng::LoadContext ctx(world().data(), "clips/bosses.json", "asset \"Bosses\"");
    eng::ReadFieldsFromJson(*clips_, json::object({{"clips", json::parse(R"([
        {"name": "ChargeStart", "length": 0.5}, {"name": "ChargeEnd", "length": 0.5},
        {"name": "ChargeLoop", "length": 1, "loop": true, "rootMotion": [0, 0, 6]},
        {"name": "Grab", "length": 2}, {"name": "Jump", "length": 1.5},
        {"name": "Intro", "length": 1, "rootMotion": [0, 0, 1]}, {"name": "Held", "length": 1},
        {"name": "HitS", "length": 0.5}])")}}),
                            ctx);
    clips_->OnLoaded(ctx);
  }
  // Gives the boss its clips, an animator that takes root motion, a controller and a path agent.
  template <class T>
  T& Boss(const eng::Vec3& at, const std::string& graph) {
    T& b = AddBoss<T>(at, graph);
    b.overrideDamage = 10;
    Equip(b);
    return b;
  }
  void Equip(EnemyBase& e) {
    eng::GameObject& o = e.gameObject();
    auto& animator = o.AddComponent<eng::Animator>();
    auto& player = o.AddComponent<eng::AnimationPlayer>();
    player.SetClips(clips_.get());
    player.SetAnimator(&animator);
    o.AddComponent<eng::CharacterController>();
    o.AddComponent<eng::PathAgent>();
  }
  template <class T>
  static T& TaskOf(EnemyBase& e) {
    auto* owner = e.GetComponent<eng::bt::BehaviourTreeOwner>();
    auto* sequence = dynamic_cast<eng::bt::Sequence*>(owner->root());
    auto* node = dynamic_cast<eng::bt::ActionNode*>(sequence->children.front().get());
    return dynamic_cast<T&>(node->task());
  }
  static std::string Playing(EnemyBase& e) {
    auto* player = e.GetComponent<eng::AnimationPlayer>();
    return player && player->IsPlaying() ? std::string(player->Layer(0).CurrentState().clipName())
                                         : "";
  }
  static bool RootMotion(EnemyBase& e) {
    return e.GetComponent<eng::Animator>()->applyRootMotion();
  }
  static bool ControllerOn(EnemyBase& e) {
    return e.GetComponent<eng::CharacterController>()->enabled();
  }

 private:
  std::unique_ptr<eng::ClipTable> clips_;
};

TEST_F(BossTasksTest, TheChargeLoopEndsInTheFirstFrameAfterItsTimeStartClipIncluded) {
  PlaceHero({28, 1, 0});  // too far to touch, near enough to be its target
  RevaVoz& boss = Boss<RevaVoz>({0, 0, 0}, kCharge);
  boss.SetTarget(heroBody);
  Step();
  auto& charge = TaskOf<tasks::Charge>(boss);
  ASSERT_TRUE(charge.running());
  EXPECT_FALSE(boss.canBeTarget);
  EXPECT_FALSE(boss.rotate);
  EXPECT_TRUE(RootMotion(boss));
  EXPECT_EQ(Playing(boss), "ChargeStart");
  StepSeconds(0.6f);
  EXPECT_TRUE(charge.looping());
  EXPECT_EQ(Playing(boss), "ChargeLoop");
  StepSeconds(0.5f);
  EXPECT_GT(boss.transform().position().x, 2.5f) << "the loop runs on root motion toward him";
  EXPECT_NEAR(boss.transform().position().z, 0, 0.05f);
  while (charge.elapsedTime() <= 5) {
    ASSERT_TRUE(charge.looping()) << "still looping at " << charge.elapsedTime();
    Step();
  }
  EXPECT_FALSE(charge.looping()) << "ended in the first frame past 5 s";
  EXPECT_TRUE(boss.canBeTarget) << "he may lock on again from the time-out";
  EXPECT_EQ(Playing(boss), "ChargeEnd");
  StepSeconds(0.6f);
  EXPECT_FALSE(charge.running());
  EXPECT_FALSE(RootMotion(boss));
  EXPECT_TRUE(boss.rotate);
  EXPECT_TRUE(heroBody->taken.empty());
}

TEST_F(BossTasksTest, AChargeContactStrikesOnceAtDoubleDamageStrong) {
  RevaVoz& boss = Boss<RevaVoz>({0, 0, 0}, kCharge);
  PlaceHero({0, 1, 4});
  boss.SetTarget(heroBody);
  Step();
  auto& charge = TaskOf<tasks::Charge>(boss);
  // The boss runs along +z toward him: the contact comes within a second of the loop.
  StepSeconds(2);
  ASSERT_EQ(heroBody->taken.size(), 1u);
  EXPECT_EQ(heroBody->taken[0].kind, K::Strong);
  EXPECT_NEAR(heroBody->taken[0].damage, 20, 2);
  EXPECT_FALSE(charge.looping());
  StepSeconds(2);
  EXPECT_EQ(heroBody->taken.size(), 1u) << "never again in that run";
}

TEST_F(BossTasksTest, AChargeContactMissesAHeroWhoDodgedAfterTheWindUp) {
  RevaVoz& boss = Boss<RevaVoz>({0, 0, 0}, kCharge);
  PlaceHero({0, 1, 4});
  Step();
  boss.SetTarget(heroBody);
  boss.BeginAttack();
  boss.TargetDodged(*heroBody);
  StepSeconds(2);
  EXPECT_TRUE(heroBody->taken.empty());
  EXPECT_FALSE(TaskOf<tasks::Charge>(boss).looping()) << "the contact still ends the run";
}

TEST_F(BossTasksTest, AChargeContactWithNobodyToFightOnlyStops) {
  RevaVoz& boss = Boss<RevaVoz>({0, 0, 0}, kCharge);
  boss.targetDetectionLayer = eng::LayerMask{1u << kEnemyLayer};
  EnemyBase& bystander = AddBoss<EnemyBase>({0, 0, 3}, "");
  bystander.groupID = 1;  // its own side: never its target
  PlaceHero({80, 1, 0});
  Step();
  boss.DropTarget();
  StepSeconds(2);
  EXPECT_FALSE(TaskOf<tasks::Charge>(boss).looping());
  EXPECT_EQ(bystander.health->health, bystander.health->maxHealth);
}

TEST_F(BossTasksTest, AMissedRageGrabEndsAFifthOfTheClipLater) {
  struct Case {
    const char* type;
    std::string extra;
    bool hasVfx;
  };
  const Case cases[] = {{"ZedavOdiRageGrab", "", false},
                        {"ZavozRageGrab", R"(, "vfx": "GrabDust")", true}};
  int lane = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const eng::Vec3 o{100.0f * static_cast<float>(lane++), 0, 0};
    EnemyBase* boss = nullptr;
    eng::ParticleSystem* dust = nullptr;
    if (c.hasVfx) {
      Zavoz& z = AddBoss<Zavoz>(o, RageGrab(c.type, c.extra));
      dust = &CreateObject("GrabDust", &z.gameObject()).AddComponent<eng::ParticleSystem>();
      boss = &z;
    } else {
      boss = &AddBoss<ZedavOdi>(o, RageGrab(c.type, c.extra));
    }
    Equip(*boss);
    Board(*boss).SetBool("missed", true);  // left over from an earlier grab
    Step();
    auto& grab = TaskOf<tasks::RageGrab>(*boss);
    ASSERT_TRUE(grab.running());
    EXPECT_FALSE(Board(*boss).GetBool("missed")) << "cleared at the start";
    EXPECT_FALSE(boss->canBeStagger);
    EXPECT_FALSE(boss->rotate);
    if (dust) dust->Play();
    Step();
    Board(*boss).SetBool("missed", true);  // the grab strike found nothing
    StepSeconds(0.25f);
    EXPECT_TRUE(grab.running());
    StepSeconds(0.1f);
    EXPECT_FALSE(grab.running()) << "0.3 s after the miss, long before the 2 s clip ends";
    EXPECT_TRUE(boss->canBeStagger);
    EXPECT_TRUE(boss->rotate);
    EXPECT_FALSE(RootMotion(*boss));
    if (dust) {
      EXPECT_FALSE(dust->isPlaying());
    }
  }
}

TEST_F(BossTasksTest, ARageGrabThatHoldsRunsItsWholeClip) {
  ZedavOdi& boss = AddBoss<ZedavOdi>({0, 0, 0}, RageGrab("ZedavOdiRageGrab", ""));
  Equip(boss);
  Step();
  auto& grab = TaskOf<tasks::RageGrab>(boss);
  StepSeconds(1.5f);
  EXPECT_TRUE(grab.running());
  StepSeconds(0.6f);
  EXPECT_FALSE(grab.running());
}

TEST(JumpLandingTest, OneMetreShortOfTheSpotBelowTheHero) {
  struct Case {
    eng::Vec3 from;
    eng::Vec3 hero;
    eng::Vec3 lands;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 1, 10}, {0, 0, 9}},
      {{0, 0, 0}, {3, 1, 4}, {2.4f, 0, 3.2f}},
      {{0, 5, 0}, {0, 1, 0}, {0, 1, 0}},  // straight down onto him: 1 m above the spot
      {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}},  // already there: no direction to fall short along
  };
  for (const Case& c : cases) {
    const eng::Vec3 got = tasks::ZavozJumpAttack::LandingPoint(c.from, c.hero);
    EXPECT_NEAR(got.x, c.lands.x, 1e-4f);
    EXPECT_NEAR(got.y, c.lands.y, 1e-4f);
    EXPECT_NEAR(got.z, c.lands.z, 1e-4f);
  }
}

TEST_F(BossTasksTest, TheJumpAttackLandsAfterOneSecondWithItsControllerBack) {
  PlaceHero({0, 1, 10});
  Zavoz& boss = Boss<Zavoz>({0, 0, 0}, kJump);
  Step();
  boss.SetTarget(heroBody);
  Step();
  auto& jump = TaskOf<tasks::ZavozJumpAttack>(boss);
  ASSERT_TRUE(jump.running());
  EXPECT_FALSE(ControllerOn(boss));
  EXPECT_FALSE(boss.canBeStagger);
  StepSeconds(1.05f);
  const eng::Vec3 at = boss.transform().position();
  EXPECT_NEAR(at.z, 9, 0.05f);
  EXPECT_NEAR(at.y, 0, 0.05f);
  StepSeconds(0.6f);
  EXPECT_FALSE(jump.running());
  EXPECT_TRUE(ControllerOn(boss));
  EXPECT_TRUE(boss.canBeStagger);
}

TEST_F(BossTasksTest, AnInterruptedJumpStaysWhereItWasWithItsControllerOn) {
  PlaceHero({0, 1, 10});
  Zavoz& boss = Boss<Zavoz>({0, 0, 0}, kJump);
  Step();
  boss.SetTarget(heroBody);
  StepSeconds(0.5f);
  const float midway = boss.transform().position().z;
  ASSERT_GT(midway, 1);
  ASSERT_LT(midway, 8.5f);
  auto* owner = boss.GetComponent<eng::bt::BehaviourTreeOwner>();
  owner->PauseBehaviour();
  boss.gameObject().SetActive(false);  // leaving the tree stops the task
  boss.gameObject().SetActive(true);
  const float stopped = boss.transform().position().z;
  StepSeconds(1);
  EXPECT_FLOAT_EQ(boss.transform().position().z, stopped);
  EXPECT_TRUE(ControllerOn(boss));
  EXPECT_TRUE(boss.canBeStagger);
}

TEST_F(BossTasksTest, TheIntroStandsAtItsMarkThenGivesControlBack) {
  PlaceHero({40, 1, 0});
  Zavoz& boss = Boss<Zavoz>({0, 0, 0}, kIntro);
  Board(boss).SetBool("IntroCutscene", true);
  Step();
  EXPECT_TRUE(boss.isCutScene);
  EXPECT_FALSE(boss.rotate);
  EXPECT_FALSE(ControllerOn(boss));
  EXPECT_FALSE(boss.GetComponent<eng::PathAgent>()->canMove());
  EXPECT_NEAR(boss.transform().rotation().EulerAngles().y, 90, 0.01f);
  StepSeconds(1.1f);
  EXPECT_FALSE(boss.isCutScene);
  EXPECT_TRUE(boss.rotate);
  EXPECT_FALSE(Board(boss).GetBool("IntroCutscene"));
  EXPECT_TRUE(ControllerOn(boss));
  EXPECT_TRUE(boss.GetComponent<eng::PathAgent>()->canMove());
  EXPECT_FALSE(RootMotion(boss));
  // Turned to 90 degrees, the intro's root motion walked it along +x from its mark.
  EXPECT_NEAR(boss.transform().position().z, 4, 0.05f);
  EXPECT_GT(boss.transform().position().x, 3.8f);
  EXPECT_LT(boss.transform().position().x, 4.05f);
}

TEST_F(BossTasksTest, AHeldEnemyFacesTheBossInFrontOfItAndOnlyZavozThrowsIt) {
  struct Case {
    const char* type;
    const char* flag;
    float distance;
    bool thrown;
  };
  const Case cases[] = {{"ZedavOdiGrabbedAI", "zedavOdiGrabbed", 3.2f, false},
                        {"ZavozGrabbedAI", "zavozGrabbed", 4, true}};
  PlaceHero({-60, 1, 0});
  int lane = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const eng::Vec3 o{100.0f * static_cast<float>(lane++), 0, 0};
    EnemyBase& holder = AddBoss<EnemyBase>(o, "");
    holder.transform().SetRotation(eng::Quat::Euler(0, 90, 0));  // faces +x
    EnemyBase& held = AddBoss<EnemyBase>(o + eng::Vec3{1, 0, 1}, Held(c.type));
    held.groupID = 2;
    Equip(held);
    held.SetTarget(&holder);
    Board(held).SetBool(c.flag, true);
    Step();
    const int hp = held.health->health;
    StepSeconds(0.6f);
    const eng::Vec3 at = held.transform().position();
    EXPECT_NEAR(at.x, o.x + c.distance, 0.01f);
    EXPECT_NEAR(at.z, o.z, 0.01f);
    EXPECT_NEAR(held.transform().forward().x, -1, 0.01f) << "facing the boss";
    EXPECT_FALSE(Board(held).GetBool("hit"));
    StepSeconds(0.5f);
    EXPECT_FALSE(Board(held).GetBool(c.flag));
    EXPECT_EQ(Board(held).GetBool("hit"), c.thrown);
    if (c.thrown) {
      EXPECT_EQ(Board(held).GetEnum<K>("knockBackType"), K::Strong);
    }
    EXPECT_EQ(held.health->health, hp) << "the throw deals nothing";
  }
}

}  // namespace
}  // namespace game::test
