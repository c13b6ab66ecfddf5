// The story's defence of a friend and its robbery in the game scene, played to their end (and
// to a failure each): the hero is carried where the mission wants him (as if he had swung
// there), beats the waves as they come, and talks through the HUD's own controls.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/math/bounds.h"
#include "engine/math/quat.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/off_screen_target.h"
#include "game/city/chase/racing_car.h"
#include "game/missions/robery_mission.h"
#include "game/missions/support_friend_mission.h"
#include "tests/app/story_session.h"

namespace app::test {
namespace {

constexpr int kDefenceStory = 5;
constexpr int kRobberyStory = 9;
constexpr const char* kTalk = "HUD/RobberyTalk/TalkButton";
constexpr const char* kDialogue = "HUD/DialogueBox";

using StoryDefenceTest = StoryMissionTest;

TEST_F(StoryDefenceTest, BothWavesBeatenWithTheFriendsStandingIsAWin) {
  game::SupportFriendMission* mission = Begin<game::SupportFriendMission>(kDefenceStory);
  ASSERT_NE(mission, nullptr) << "the story's defence did not start";
  const eng::Ref<game::SupportFriendMission> live = mission;
  StepSeconds(*city_, 1);
  EXPECT_FALSE(mission->started) << "nothing happens before the hero comes";
  CarryTo(*hero_, mission->transform().position() + eng::Vec3{0, 0, -3});
  StepSeconds(*city_, 0.2f);
  ASSERT_TRUE(mission->started);
  EXPECT_TRUE(mission->isMissionActive);
  StepSeconds(*city_, 1.5f);
  game::EnemiesGroup* friends = mission->friendGroup.Get();
  ASSERT_NE(friends, nullptr);
  EXPECT_EQ(friends->enemies.size(), 2u);
  const eng::Ref<game::EnemiesGroup> friendsLeft = friends;
  const std::size_t waves = mission->phases.size();  // the mission goes with the last one
  for (std::size_t wave = 0; wave < waves; ++wave) {
    SCOPED_TRACE("wave " + std::to_string(wave));
    ASSERT_TRUE(live.Get());
    game::EnemiesGroup* enemies = mission->enemiesGroup.Get();
    ASSERT_NE(enemies, nullptr);
    ASSERT_TRUE(BeatGroup(*city_, *hero_, *enemies));
    StepSeconds(*city_, 1.5f);  // the next wave comes 1 s later
  }
  EXPECT_EQ(outcome_.won, 1);
  EXPECT_EQ(outcome_.lost, 0);
  EXPECT_FALSE(live.Get());
  EXPECT_FALSE(friendsLeft.Get()) << "the friends leave with the mission";
}

TEST_F(StoryDefenceTest, TheFriendsBeatenInTheSecondWaveIsAFailureAndTakesThemAway) {
  game::SupportFriendMission* mission = Begin<game::SupportFriendMission>(kDefenceStory);
  ASSERT_NE(mission, nullptr);
  const eng::Ref<game::SupportFriendMission> live = mission;
  CarryTo(*hero_, mission->transform().position() + eng::Vec3{0, 0, -3});
  StepSeconds(*city_, 1.5f);
  ASSERT_TRUE(BeatGroup(*city_, *hero_, *mission->enemiesGroup.Get()));
  StepSeconds(*city_, 1.5f);
  ASSERT_TRUE(live.Get());
  const eng::Ref<game::EnemiesGroup> secondWave = mission->enemiesGroup;
  ASSERT_TRUE(secondWave.Get());
  ASSERT_TRUE(BeatGroup(*city_, *hero_, *mission->friendGroup.Get()));
  EXPECT_EQ(outcome_.lost, 1);
  EXPECT_EQ(outcome_.won, 0);
  StepSeconds(*city_, 0.2f);
  EXPECT_FALSE(live.Get());
  EXPECT_FALSE(secondWave.Get()) << "the wave outlives the lost defence";
}

using StoryRobberyTest = StoryMissionTest;

// The robber car's solid body, as the physics world holds it.
eng::Bounds CarBody(const game::RacingCar& car) {
  const auto* box = car.GetComponent<eng::BoxCollider>();
  return box ? box->bounds() : eng::Bounds{};
}

// Wherever the car stands and however it is turned, the bag lands outside its body on the
// world's -x side, where a hero walking round the car comes upon it; a drop measured from the
// car's middle put it inside a car stopped along the x axis.
TEST_F(StoryRobberyTest, TheBagLandsClearOfTheStoppedCarWhateverItsHeading) {
  game::RoberyMission* mission = Begin<game::RoberyMission>(kRobberyStory);
  ASSERT_NE(mission, nullptr);
  CarryTo(*hero_, mission->transform().position() + eng::Vec3{0, 0, -1});
  StepSeconds(*city_, 0.3f);
  ASSERT_TRUE(Click(kTalk));
  for (std::size_t line = 0; line < mission->conversationListBegin.size(); ++line) {
    ASSERT_TRUE(Click(kDialogue));
  }
  game::RacingCar* car = mission->car.Get();
  ASSERT_NE(car, nullptr);
  const float headings[] = {0, 30, 90, 180, 270};
  for (const float heading : headings) {
    SCOPED_TRACE("heading " + std::to_string(heading));
    car->transform().SetRotation(eng::Quat::Euler({0, heading, 0}));
    city_->Step();
    const eng::Bounds body = CarBody(*car);
    ASSERT_GT(body.Size().x, 2) << "the car has a body";
    const eng::Vec3 drop = game::RoberyMission::DropPoint(*car);
    EXPECT_NEAR(drop.x, body.Min().x - 1, 0.01);
    EXPECT_NEAR(drop.z, car->transform().position().z, 0.01);
    EXPECT_FALSE(body.Contains(drop)) << "the bag would lie inside the car";
  }
}

TEST_F(StoryRobberyTest, TheBagIsTakenBackFromTheStoppedCarAndHandedOverForAWin) {
  game::RoberyMission* mission = Begin<game::RoberyMission>(kRobberyStory);
  ASSERT_NE(mission, nullptr) << "the story's robbery did not start";
  const eng::Ref<game::RoberyMission> live = mission;
  EXPECT_FALSE(HudShown(kTalk)) << "no talk button far from the victim";
  CarryTo(*hero_, mission->transform().position() + eng::Vec3{0, 0, -1});
  StepSeconds(*city_, 0.3f);
  ASSERT_TRUE(HudShown(kTalk)) << "the talk button shows beside the victim";
  ASSERT_TRUE(Click(kTalk));
  EXPECT_TRUE(mission->isMissionActive);
  for (std::size_t line = 0; line < mission->conversationListBegin.size(); ++line) {
    SCOPED_TRACE("line " + std::to_string(line));
    ASSERT_TRUE(HudShown(kDialogue));
    ASSERT_TRUE(Click(kDialogue));
  }
  EXPECT_FALSE(HudShown(kDialogue));
  ASSERT_TRUE(mission->missionAccepted);
  game::RacingCar* car = mission->car.Get();
  ASSERT_NE(car, nullptr) << "no robber car";
  const eng::Ref<game::RacingCar> robber = car;
  StepSeconds(*city_, 3);
  EXPECT_GT(car->speed, 5) << "the robber drives off";
  eng::OffScreenTarget* carMarker = car->target.Get();
  ASSERT_NE(carMarker, nullptr);
  EXPECT_TRUE(carMarker->enabled());

  car->Stop();  // as the riding hero's brake does when the car stands
  StepSeconds(*city_, 0.2f);
  eng::Transform* bag = mission->robItem.Get();
  ASSERT_NE(bag, nullptr);
  ASSERT_TRUE(bag->gameObject().activeInHierarchy()) << "the bag drops beside the car";
  const eng::Bounds body = CarBody(*car);  // the stopped car still turns in place
  EXPECT_LT(bag->position().x, body.Min().x) << "off the car's -x side";
  EXPECT_NEAR(bag->position().z, car->transform().position().z, 0.01);
  CarryTo(*hero_, bag->position());
  StepSeconds(*city_, 0.3f);
  ASSERT_TRUE(mission->itemCollected) << "the hero picks the bag up";
  EXPECT_FALSE(bag->gameObject().activeSelf());

  CarryTo(*hero_, mission->transform().position() + eng::Vec3{0, 0, -1});
  StepSeconds(*city_, 0.3f);
  ASSERT_TRUE(mission->delivering()) << "the victim takes the bag back";
  for (std::size_t line = 0; line < mission->conversationListEnd.size(); ++line) {
    SCOPED_TRACE("closing line " + std::to_string(line));
    ASSERT_TRUE(Click(kDialogue));
  }
  StepSeconds(*city_, 0.8f);
  EXPECT_EQ(outcome_.won, 0) << "the success waits 1 s";
  StepSeconds(*city_, 0.4f);
  EXPECT_EQ(outcome_.won, 1);
  EXPECT_EQ(outcome_.lost, 0);
  StepSeconds(*city_, 0.2f);
  EXPECT_FALSE(live.Get());
  EXPECT_FALSE(robber.Get()) << "the robber car leaves with the mission";
}

TEST_F(StoryRobberyTest, TheRobberGettingAwayForNinetySecondsIsAFailure) {
  game::RoberyMission* mission = Begin<game::RoberyMission>(kRobberyStory);
  ASSERT_NE(mission, nullptr);
  const eng::Ref<game::RoberyMission> live = mission;
  CarryTo(*hero_, mission->transform().position() + eng::Vec3{0, 0, -1});
  StepSeconds(*city_, 0.3f);
  ASSERT_TRUE(Click(kTalk));
  for (std::size_t line = 0; line < mission->conversationListBegin.size(); ++line) {
    ASSERT_TRUE(Click(kDialogue));
  }
  const eng::Ref<game::RacingCar> robber = mission->car;
  ASSERT_TRUE(robber.Get());
  StepSeconds(*city_, 62);
  ASSERT_TRUE(live.Get()) << "the chase outlasts the idle rule's minute";
  EXPECT_EQ(outcome_.lost, 0);
  // The clock counts game time; the timed interstitial stops it for a while.
  const float limit = mission->timeLimit;
  float clockAtEnd = 0;
  mission->missionFinish.Add([&](bool, bool, game::Mission& m, bool) {
    clockAtEnd = m.GetComponent<game::RoberyMission>()->elapsedTime;
  });
  for (int i = 0; i < 60 * 60 && outcome_.lost == 0; ++i) city_->Step();
  EXPECT_EQ(outcome_.lost, 1);
  EXPECT_EQ(outcome_.won, 0);
  EXPECT_GT(clockAtEnd, limit);
  EXPECT_LT(clockAtEnd, limit + 0.1f);
  StepSeconds(*city_, 0.2f);
  EXPECT_FALSE(live.Get());
  EXPECT_FALSE(robber.Get());
  EXPECT_FALSE(HudShown(kTalk));
}

}  // namespace
}  // namespace app::test
