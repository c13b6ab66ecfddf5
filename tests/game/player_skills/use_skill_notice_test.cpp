// The achievements hear of each skill used: every skill state tells them once as it is entered,
// except the slam, which does the skill entry's work itself without the notice.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/foundation/shell/achievement_observer.h"
#include "game/player/evade/dive_attack.h"
#include "game/player/skills/sling_shot.h"
#include "game/player/skills/special_attack.h"
#include "game/player/skills/ultimate_attack.h"
#include "game/player/skills/zavoz_mega_blast.h"
#include "tests/game/player_skills/skills_fixture.h"

namespace game::test {
namespace {

class UseSkillNoticeTest : public SkillsFixture {};

TEST_F(UseSkillNoticeTest, EachSkillEntryTellsTheAchievementsOnceAndTheSlamNever) {
  auto& observer = CreateObject("achievements").AddComponent<AchievementObserver>();
  refs->achievementObserver = &observer;
  int notices = 0;
  observer.onPlayerUseSkill.Add([&] { ++notices; });
  struct Case {
    const char* name;
    std::function<SkillStateBase&()> make;
    int notices;
  };
  const Case cases[] = {
      {"dive attack", [&]() -> SkillStateBase& { return AddReal<DiveAttack>("dive"); }, 1},
      {"ultimate", [&]() -> SkillStateBase& { return AddReal<UltimateAttack>("ultimate"); }, 1},
      {"mega blast", [&]() -> SkillStateBase& { return AddReal<ZavozMegaBlast>("blast"); }, 1},
      {"slingshot", [&]() -> SkillStateBase& { return AddReal<SlingShot>("sling"); }, 1},
      {"slam", [&]() -> SkillStateBase& { return AddReal<SpecialAttack>("slam"); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkillStateBase& state = c.make();
    Step();
    notices = 0;
    Enter(state);
    EXPECT_EQ(notices, c.notices);
    fsm->ChangeState(idle);
  }
}

}  // namespace
}  // namespace game::test
