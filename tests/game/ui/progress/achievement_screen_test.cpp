// The achievement screen: each row's figure, bar, stars, reward cells and claim button as the
// achievement moves on, and the badges that say something can be claimed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "game/foundation/items/currency_items.h"
#include "game/foundation/items/unlock_items.h"
#include "game/ui/item.h"
#include "game/ui/progress/achievement_kinds.h"
#include "game/ui/progress/achievement_panel.h"
#include "game/ui/progress/achievement_ui.h"
#include "game/ui/progress/progress_badges.h"
#include "game/ui/star_box.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

// Opens the achievement page on achievements placed in the hub and checks what each row and badge
// shows before and after claims. Make sets up an achievement with its progress and lists it in the
// hub, and Open then activates the page and hands back its panel with one row per achievement.
// Claims go through a row or straight to the achievement, and cash rewards land on the user.
// Achievements are made before Open, so the rows are there to read.
class AchievementScreenTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    hub = refs->achievementObserver.Get();
  }
  // A kill achievement with steps of 10, 25 and 50, paying cash, then cash and suit cards, then
  // cash; its progress as given.
  AchievementSO& Make(const std::string& title, int progress) {
    // The fixture owns the achievement and the hub is given its address, so the object must stay
    // put while owned grows; the unique_ptr sees to that.
    auto& a = *owned.emplace_back(std::make_unique<EnemyDefeatAchievement>());
    a.achievementName = title;
    a.milestones = {
        {"Defeat 10", 10, {&cash}}, {"Defeat 25", 25, {&cash, &cards}}, {"Defeat 50", 50, {&cash}}};
    // Init reads the stored state against the milestones, so the name and steps are set before it
    // and progress is added after it.
    a.Init(*hub);
    a.AddProgress(world(), progress);
    hub->achievements.push_back(&a);
    return a;
  }
  AchievementPanel& Open() {
    eng::GameObject& page = Panel("AchievementTab");
    page.SetActive(true);
    Step();
    return *page.GetComponent<AchievementPanel>();
  }
  // A missing reference counts as not shown, the same as an inactive object.
  static bool Shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }
  static int LitStars(const AchievementUI& row) {
    int lit = 0;
    for (const auto& star : row.starBox->stars) lit += star->sprite() == row.starBox->starEnable;
    return lit;
  }
  // The reward cells' templates, by name, once the frame's destroys are done.
  std::vector<std::string> Cells(const AchievementUI& row) {
    // This moves the world on by a frame, so checks after a call to Cells see the state one frame
    // later.
    Step();
    std::vector<std::string> out;
    for (eng::Transform* t : row.rewardBox->children()) out.push_back(t->gameObject().name());
    return out;
  }

  AchievementObserver* hub = nullptr;
  CashItem cash;
  SkinItem cards;
  std::vector<std::unique_ptr<AchievementSO>> owned;
};

TEST_F(AchievementScreenTest, ARowFollowsItsAchievementThroughAClaim) {
  cash.amount = 100;
  Make("Street Sweeper", 12);
  AchievementPanel& panel = Open();
  ASSERT_EQ(panel.achievementUIList.size(), 1u);
  AchievementUI& row = *panel.achievementUIList[0];
  EXPECT_EQ(row.title->text(), "Street Sweeper");
  EXPECT_EQ(row.description->text(), "Defeat 10");
  EXPECT_EQ(row.progress->text(), "12/10");
  // The figure runs past the threshold but the bar does not: 12 of 10 would be 1.2 and is drawn as
  // 1.
  EXPECT_FLOAT_EQ(row.progressBar->fillAmount(), 1);
  EXPECT_TRUE(Shown(row.claimBtn));
  EXPECT_FALSE(Shown(row.done));
  // The step being worked on counts as lit: one star at milestone 0, two after the first claim.
  EXPECT_EQ(LitStars(row), 1);
  EXPECT_EQ(Cells(row), (std::vector<std::string>{"RewardCell"}));
  EXPECT_TRUE(row.newChecker->CheckActive());

  const int before = user->cash();
  row.ClaimAchievement();
  EXPECT_EQ(user->cash(), before + 100);
  // No frame is stepped after the claim, so the row has to refresh itself within it. The claim
  // spends no progress: 12 now stands against 25.
  EXPECT_EQ(row.progress->text(), "12/25");
  EXPECT_FALSE(Shown(row.claimBtn));
  EXPECT_EQ(LitStars(row), 2);
  EXPECT_EQ(Cells(row), (std::vector<std::string>{"RewardCell", "SkinRewardCell"}))
      << "suit cards take the suit cell";
  EXPECT_EQ(row.description->text(), "Defeat 10") << "the step text is set when the row starts";
  row.ClaimAchievement();  // below the threshold
  EXPECT_EQ(user->cash(), before + 100);
}

TEST_F(AchievementScreenTest, ADoneRowShowsItsMarkAndKeepsCounting) {
  AchievementSO& a = Make("Bomb Squad", 60);
  // 60 passes 10, 25 and 50, so three claims in a row succeed and the third makes it done, all
  // before a row exists.
  for (int i = 0; i < 3; ++i) ASSERT_NE(a.ClaimAchievement(world()), nullptr);
  a.AddProgress(world(), 15);
  AchievementPanel& panel = Open();
  AchievementUI& row = *panel.achievementUIList[0];
  EXPECT_TRUE(Shown(row.done));
  EXPECT_FALSE(Shown(row.claimBtn));
  EXPECT_EQ(row.progress->text(), "75/50");
  EXPECT_EQ(LitStars(row), 3);
  EXPECT_FALSE(row.newChecker->CheckActive());
}

TEST_F(AchievementScreenTest, TheMenuBadgeLightsWhileAnyRowCanBeClaimed) {
  AchievementSO& first = Make("A", 3);
  // Exactly on the first threshold, which is enough to claim. A, at 3, is short of it, while C, at
  // 30, has reached both 10 and 25.
  AchievementSO& second = Make("B", 10);
  AchievementSO& third = Make("C", 30);
  AchievementMenuChecker& badge = CreateObject("badge").AddComponent<AchievementMenuChecker>();
  AchievementPanel& panel = Open();
  ASSERT_EQ(panel.achievementUIList.size(), 3u);
  EXPECT_TRUE(badge.CheckActive());
  panel.achievementUIList[1]->ClaimAchievement();
  EXPECT_TRUE(badge.CheckActive()) << "C is still claimable";
  panel.achievementUIList[2]->ClaimAchievement();
  EXPECT_TRUE(badge.CheckActive()) << "C's second step is reached too";
  panel.achievementUIList[2]->ClaimAchievement();
  EXPECT_FALSE(badge.CheckActive());
  EXPECT_EQ(second.currentMilestone, 1);
  EXPECT_EQ(third.currentMilestone, 2);
  EXPECT_EQ(first.currentMilestone, 0);
  // Opening the page again refreshes every row from its achievement.
  first.AddProgress(world(), 20);
  panel.gameObject().SetActive(false);
  panel.gameObject().SetActive(true);
  EXPECT_EQ(panel.achievementUIList[0]->progress->text(), "23/10");
  EXPECT_TRUE(Shown(panel.achievementUIList[0]->claimBtn));
}

}  // namespace
}  // namespace game::test
