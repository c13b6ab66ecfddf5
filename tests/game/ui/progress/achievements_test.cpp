// The achievements: cumulative steps and their claims, the distance moves and their segments,
// what survives a restart, and which kills count for which kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "game/enemies/bosses/zavoz.h"
#include "game/enemies/enemy_base.h"
#include "game/foundation/items/currency_items.h"
#include "game/player/damage/health.h"
#include "game/player/damage/hit_info.h"
#include "game/ui/progress/achievement_kinds.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

// Exercises the achievement classes through the hub's events and the stored preferences, without
// opening a page. Make builds an achievement, and its Init loads any state stored under the
// achievement's name and connects it to the hub. Raised events or AddProgress then move its
// progress, which is also written to the preferences, while claims move the milestone and return
// the rewards. The name is the prefix of the stored keys, so achievements with different names in
// one test keep separate state.
class AchievementsTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    hub = refs->achievementObserver.Get();
    notice = &CreateObject("notice", canvas);
    // Hidden from the start, so finding it active later means a check has shown it.
    notice->SetActive(false);
    shell->achievementNoti = notice;
  }

  // An achievement with these cumulative thresholds, each paying its own reward.
  template <class Kind = EnemyDefeatAchievement>
  Kind& Make(std::vector<int> thresholds, const std::string& title = "Street Sweeper") {
    auto kind = std::make_unique<Kind>();
    kind->achievementName = title;
    for (int t : thresholds) {
      // Milestones keep plain pointers to these rewards. Each is allocated by itself, so its
      // address holds when the vector grows.
      auto& reward = rewards.emplace_back(std::make_unique<CashItem>());
      // Each step pays its own threshold, so the amount tells which step was claimed: 25 can only
      // be the second of 10, 25 and 50.
      reward->amount = t;
      kind->milestones.push_back({"reach " + std::to_string(t), t, {reward.get()}});
    }
    // Taken before the pointer moves into owned; the object itself stays where it is, so the
    // reference remains good.
    Kind& made = *kind;
    owned.push_back(std::move(kind));
    // Comes last because the stored milestone is clamped to the number of steps and the stored
    // keys are found by name.
    made.Init(*hub);
    return made;
  }

  AchievementObserver* hub = nullptr;
  eng::GameObject* notice = nullptr;
  std::vector<std::unique_ptr<CashItem>> rewards;
  std::vector<std::unique_ptr<AchievementSO>> owned;
};

// A null claim and an empty reward list both read as -1, which no amount used here can be. The
// cast relies on rewards made by Make, which are all CashItem.
int Paid(const std::vector<ItemBase*>* claimed) {
  if (!claimed || claimed->empty()) return -1;
  return static_cast<CashItem*>(claimed->front())->amount;
}

TEST_F(AchievementsTest, ClaimsWalkTheCumulativeStepsAndStopAtDone) {
  AchievementSO& a = Make({10, 25, 50});
  a.AddProgress(world(), 30);
  struct Step {
    const char* name;
    int paid;  // -1: nothing granted
    int milestone;
    bool done;
    bool claimable;
  };
  // The rows run in order on the same achievement, each starting where the last one left it.
  // Claimable is asked after the claim: 30 still reaches 25 after the first, but not 50 after the
  // second.
  const Step steps[] = {
      {"first step: 30 passes 10", 10, 1, false, true},
      {"second step at once: 30 passes 25", 25, 2, false, false},
      {"below the last threshold: nothing", -1, 2, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(Paid(a.ClaimAchievement(world())), s.paid);
    EXPECT_EQ(a.currentMilestone, s.milestone);
    EXPECT_EQ(a.done, s.done);
    EXPECT_EQ(a.CheckComplete(world()), s.claimable);
    EXPECT_EQ(a.currentProgress, 30);  // claims never spend progress
  }
  // 30 + 20 lands exactly on 50, so reaching a threshold is enough and passing it is not needed.
  a.AddProgress(world(), 20);
  EXPECT_EQ(Paid(a.ClaimAchievement(world())), 50);
  EXPECT_TRUE(a.done);
  EXPECT_EQ(a.currentMilestone, 2);  // stays on the last step
  // The claim writes both keys itself; nothing here asks for a save.
  EXPECT_EQ(eng::Prefs::GetInt(world(), "Street Sweeper_Done"), 1);
  EXPECT_EQ(eng::Prefs::GetInt(world(), "Street Sweeper_Milestone"), 2);
  // Done grants nothing more, however often it is asked and however far progress goes.
  a.AddProgress(world(), 1000);
  EXPECT_EQ(a.ClaimAchievement(world()), nullptr);
  EXPECT_FALSE(a.CheckComplete(world()));
  EXPECT_EQ(a.currentProgress, 1050);
}

TEST_F(AchievementsTest, TheNoticeShowsOncePerStepAndAClaimArmsItAgain) {
  AchievementSO& a = Make({10, 25});
  a.AddProgress(world(), 30);
  EXPECT_TRUE(a.CheckComplete(world()));
  EXPECT_TRUE(notice->activeSelf());
  // Hidden by hand, so that a repeated show would be noticed.
  notice->SetActive(false);
  EXPECT_TRUE(a.CheckComplete(world()));
  EXPECT_FALSE(notice->activeSelf()) << "the same step shows the notice once";
  ASSERT_NE(a.ClaimAchievement(world()), nullptr);
  EXPECT_TRUE(a.CheckComplete(world()));
  EXPECT_TRUE(notice->activeSelf()) << "the next step, claimable at once, shows it again";
}

TEST_F(AchievementsTest, TheHubLoadsItsListAndChecksItEveryFrame) {
  // Stored before the hub first sees the achievement, so the values can only arrive through its
  // own loading.
  eng::Prefs::SetInt(world(), "Web Slinger_Progress", 12);
  eng::Prefs::SetInt(world(), "Web Slinger_Milestone", 1);
  auto kind = std::make_unique<PlayerSwingAchievement>();
  kind->achievementName = "Web Slinger";
  kind->milestones = {{"a", 5, {}}, {"b", 10, {}}};
  eng::GameObject& o = CreateObject("hub");
  // A second hub beside the fixture's. The achievement gets no Init from the test: listing it and
  // stepping a frame must be enough.
  auto& own = o.AddComponent<AchievementObserver>();
  own.achievements = {kind.get()};
  Step();
  EXPECT_EQ(kind->currentProgress, 12);
  EXPECT_EQ(kind->currentMilestone, 1);
  EXPECT_TRUE(notice->activeSelf()) << "12 of 10 is claimable: the frame's check shows it";
  // The first point only marks where the swing starts; the second is 3 further on, which takes 12
  // to 15.
  own.onPlayerSwing.Raise({0, 0, 1});
  own.onPlayerSwing.Raise({0, 0, 4});
  EXPECT_EQ(kind->currentProgress, 15);
  // The achievement dies with this function while the hub's object stays in the world, so the hub
  // is switched off first.
  o.SetActive(false);
}

TEST_F(AchievementsTest, StoredStateReadsBackAndABadStepIsClamped) {
  struct Case {
    int storedMilestone;
    int storedDone;
    int milestone;
    bool done;
  };
  // Three steps allow 0 to 2, so 7 becomes 2 and -3 becomes 0. A stored done flag counts only when
  // it is 1: the 5 in the last case reads as not done.
  const Case cases[] = {{0, 0, 0, false},  {2, 0, 2, false}, {7, 0, 2, false},
                        {-3, 0, 0, false}, {2, 1, 2, true},  {1, 5, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.storedMilestone) + " done " + std::to_string(c.storedDone));
    eng::Prefs::SetInt(world(), "Stored_Milestone", c.storedMilestone);
    eng::Prefs::SetInt(world(), "Stored_Done", c.storedDone);
    eng::Prefs::SetInt(world(), "Stored_Progress", 40);
    // Each pass makes a new achievement under the same name, which therefore loads the values
    // stored just above.
    AchievementSO& a = Make({10, 25, 50}, "Stored");
    EXPECT_EQ(a.currentMilestone, c.milestone);
    EXPECT_EQ(a.done, c.done);
    EXPECT_EQ(a.currentProgress, 40);
    EXPECT_EQ(a.CurrentThreshold(), std::vector<int>({10, 25, 50})[c.milestone]);
  }
}

// Points are fed as the moves send them: a position per frame and the zero vector at the end.
TEST_F(AchievementsTest, SegmentMovesCountTheirPathsButTravelCountsTheJumpBetween) {
  // The zero vector marks the end of a move, so real points keep y at 10. The segments measure 3 +
  // 4 and then 6, making 13; the jump of about 97 between them lies across a break and is left
  // out.
  const eng::Vec3 zero{};
  const std::vector<eng::Vec3> path = {{0, 10, 0},   {3, 10, 0},   {3, 10, 4}, zero,
                                       {100, 10, 0}, {100, 10, 6}, zero};
  struct Case {
    const char* name;
    AchievementSO* kind;
    eng::Event<const eng::Vec3&>* notice;
    int expected;
  };
  const Case cases[] = {
      {"swing", &Make<PlayerSwingAchievement>({1}, "S"), &hub->onPlayerSwing, 3 + 4 + 6},
      {"glide", &Make<PlayerGlideAchievement>({1}, "G"), &hub->onPlayerGlide, 3 + 4 + 6},
      {"water", &Make<PlayerWaterSlideAchievement>({1}, "W"), &hub->onPlayerWaterSlide, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const eng::Vec3& p : path) c.notice->Raise(p);
    EXPECT_EQ(c.kind->currentProgress, c.expected);
  }
  // Travel has no break: a respawn far away adds the straight jump to it.
  AchievementSO& travel = Make<PlayerTravelAchievement>({1}, "T");
  // With z at 0.5 or more, none of these points is the zero vector.
  for (const eng::Vec3& p : {eng::Vec3{0, 0, 0.5f}, {3, 0, 0.5f}, {3, 0, 4.5f}, {3, 0, 104.5f}}) {
    hub->onPlayerMove.Raise(p);
  }
  EXPECT_EQ(travel.currentProgress, 3 + 4 + 100);
}

TEST_F(AchievementsTest, DistanceStoresTheWholePartAndTheFractionIsLostOnRestart) {
  auto& travel = Make<PlayerTravelAchievement>({1000}, "Explorer");
  hub->onPlayerMove.Raise({1, 0, 0});
  // The first point sets the start, so 1 to 3.7 is 2.7 travelled: progress shows the whole 2 while
  // floatDistance keeps the rest.
  hub->onPlayerMove.Raise({3.7f, 0, 0});
  EXPECT_EQ(travel.currentProgress, 2);
  EXPECT_EQ(eng::Prefs::GetInt(world(), "Explorer_Progress"), 2);
  EXPECT_NEAR(travel.floatDistance, 2.7f, 1e-5f);
  travel.LoadAchievement(world());  // a restart: the store holds the whole part only
  EXPECT_FLOAT_EQ(travel.floatDistance, 2.0f);
  // 0.5 more makes 2.5, still 2 when cut to whole units. Had the 2.7 survived, 3.2 would show as
  // 3.
  hub->onPlayerMove.Raise({4.2f, 0, 0});
  EXPECT_EQ(travel.currentProgress, 2) << "2.0 + 0.5, not 2.7 + 0.5";
}

TEST_F(AchievementsTest, DistanceIgnoresNoticesBeforeItLoadedAndWritesNoDiskPerFrame) {
  // Neither Init nor LoadAchievement is called on this one, so the 4 units between its two points
  // must not count.
  PlayerTravelAchievement early;
  early.achievementName = "Early";
  early.milestones = {{"a", 1, {}}};
  early.OnPlayerMove(world(), {5, 0, 0});
  early.OnPlayerMove(world(), {9, 0, 0});
  EXPECT_EQ(early.currentProgress, 0);

  auto& travel = Make<PlayerTravelAchievement>({1000}, "Miles");
  int saves = 0;
  eng::Prefs::Saved(world()).Add([&] { ++saves; });
  // 600 points one unit apart, of which the first only sets the start, give 599.
  for (int i = 1; i <= 600; ++i) hub->onPlayerMove.Raise({static_cast<float>(i), 0, 0});
  EXPECT_EQ(travel.currentProgress, 599);
  EXPECT_EQ(eng::Prefs::GetInt(world(), "Miles_Progress"), 599);
  EXPECT_EQ(saves, 0) << "the moves write to the store in memory; the disk waits for a save";
}

// Puts four kill achievements on one hub, so each kill notice reaches them all and a test sees
// both the counts that move and those that must not. Their threshold of 100 stays far out of
// reach.
class KillsTest : public AchievementsTest {
 protected:
  void SetUp() override {
    AchievementsTest::SetUp();
    MakeHero(true);
    all = &Make<EnemyDefeatAchievement>({100}, "All");
    thugs = &Make<ThugsAchievement>({100}, "Thugs");
    pawns = &Make<BlackViperPawnAchievement>({100}, "Pawns");
    viper = &Make<BlackViperAchievement>({100}, "Viper");
  }
  // The class and the tag are chosen separately, so a kind that goes by the enemy's class can be
  // told from one that goes by its tag.
  template <class E = EnemyBase>
  E& Enemy(const std::string& tag) {
    eng::GameObject& o = CreateObject(tag);
    o.AddComponent<Health>();
    E& e = o.AddComponent<E>();
    e.overrideHealth = 10;
    e.enemyTag = tag;
    e.groupID = 2;
    return e;
  }

  AchievementSO* all = nullptr;
  AchievementSO* thugs = nullptr;
  AchievementSO* pawns = nullptr;
  AchievementSO* viper = nullptr;
};

TEST_F(KillsTest, OnlyThePlayersKillsCountAndEachKindByItsEnemy) {
  eng::GameObject& bystander = CreateObject("bystander");
  EnemyBase& thug = Enemy("Thugs");
  EnemyBase& thugLower = Enemy("thugs");
  EnemyBase& pawn = Enemy("ZavozPawn");
  Zavoz& boss = Enemy<Zavoz>("Zavoz");
  struct Case {
    const char* name;
    eng::Transform* source;
    EnemyBase* enemy;
    std::vector<int> counts;  // all, thugs, pawns, viper
  };
  // The general kind looks at the source alone, which is why a kill with no enemy still counts
  // there. The other kinds need an enemy to recognise, and a source other than the player counts
  // for none.
  const Case cases[] = {
      {"a thug by the player", &hero->transform(), &thug, {1, 1, 0, 0}},
      {"a thug by someone else", &bystander.transform(), &thug, {0, 0, 0, 0}},
      {"no source", nullptr, &thug, {0, 0, 0, 0}},
      {"the tag compares case and all", &hero->transform(), &thugLower, {1, 0, 0, 0}},
      {"a pawn", &hero->transform(), &pawn, {1, 0, 1, 0}},
      {"the boss by class, not tag", &hero->transform(), &boss, {1, 0, 0, 1}},
      {"an absent enemy", &hero->transform(), nullptr, {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The achievements carry over from row to row, so the change is compared and not the total.
    const std::vector<int> before = {all->currentProgress, thugs->currentProgress,
                                     pawns->currentProgress, viper->currentProgress};
    hub->onEnemyDie.Raise(HitInfo(c.source, nullptr, 5, KnockBackType::Slight), c.enemy);
    const std::vector<int> after = {all->currentProgress, thugs->currentProgress,
                                    pawns->currentProgress, viper->currentProgress};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(after[k] - before[k], c.counts[k]) << k;
  }
}

TEST_F(KillsTest, TheKillingHitRaisesTheNoticeOnceAndAWoundingOneNot) {
  Step();
  EnemyBase& thug = Enemy("Thugs");
  Step();
  // With overrideHealth at 10, a hit of 4 wounds and one of 40 kills.
  EXPECT_TRUE(thug.Hit(MakeHit(&hero->transform(), &thug.transform(), 4, KnockBackType::Slight)));
  EXPECT_EQ(thugs->currentProgress, 0);
  thug.Hit(MakeHit(&hero->transform(), &thug.transform(), 40, KnockBackType::Slight));
  EXPECT_EQ(thugs->currentProgress, 1);
  thug.Hit(MakeHit(&hero->transform(), &thug.transform(), 40, KnockBackType::Slight));
  EXPECT_EQ(thugs->currentProgress, 1) << "the dead take no further kill";
}

TEST_F(AchievementsTest, EachCountedNoticeAddsOne) {
  auto& bombs = Make<DefuseBombAchievement>({1}, "Bombs");
  auto& cars = Make<StopCarAchievement>({1}, "Cars");
  auto& deaths = Make<PlayerDieAchievement>({1}, "Deaths");
  auto& packs = Make<PickUpHPAchievement>({1}, "Packs");
  hub->onPlayerDefuseBomb.Raise();
  hub->onPlayerStopCar.Raise();
  hub->onPlayerStopCar.Raise();
  hub->onPlayerPickupHP.Raise();
  // These two notices belong to none of the four kinds made here and must leave their counts
  // alone.
  hub->onPlayerExtraRequest.Raise();
  hub->onPlayerPickupToken.Raise();
  EXPECT_EQ(bombs.currentProgress, 1);
  // Progress is not held at the threshold: two cars count as 2 against a step of 1.
  EXPECT_EQ(cars.currentProgress, 2);
  EXPECT_EQ(deaths.currentProgress, 0);
  EXPECT_EQ(packs.currentProgress, 1);
}

}  // namespace
}  // namespace game::test
