// The mission HUD widgets: the emergency notice (full size for every notice, a newer one not cut
// short by an older one's timer), the dialogue box (input locked while it shows, given back and
// cleared when it goes), the delivery icons and the stop-the-car hints with the car's marker.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/off_screen_target.h"
#include "engine/ui/text.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/mission_records.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"
#include "game/ui/mission_hud/dialogue_system_ui.h"
#include "game/ui/mission_hud/emergecies_ui.h"
#include "game/ui/mission_hud/robery_ui.h"
#include "game/ui/mission_hud/shipping_mission_ui.h"
#include "game/ui/mission_hud/stop_racing_mission_ui.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

// Builds each mission HUD widget from bare objects, sets its public fields by hand and drives it
// through the shell or its own methods. The fixture puts the input, the scene references and the
// shell on one scene object, and the tests read the widgets' effects there as well as on their own
// parts: the dialogue locks the input, the brake hint releases the attack, and the talk button
// needs the hero behind the spawner reference. Effects of a direct call are checked at once, while
// those that depend on time or distance need a step first. The car used here can always be zipped,
// so the hint test needs no real vehicle.
class FakeCar : public eng::Component, public IZipCar {
  SF_TYPE(FakeCar)

 public:
  bool CanZip() const override { return true; }
};

class MissionHudTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    eng::GameObject& scene = CreateObject("Scene");
    input = &scene.AddComponent<InputManager>();
    refs = &scene.AddComponent<SceneReferences>();
    shell = &scene.AddComponent<SceneUIManager>();
    refs->sceneUIManager = shell;
  }
  // Hands the object back so that it can be created, hidden and assigned in one expression.
  eng::GameObject& Show(eng::GameObject& o, bool on) {
    o.SetActive(on);
    return o;
  }

  InputManager* input = nullptr;
  SceneReferences* refs = nullptr;
  SceneUIManager* shell = nullptr;
};

TEST_F(MissionHudTest, EveryNoticeShowsAtFullSizeForItsOwnThreeSeconds) {
  eng::GameObject& object = CreateObject("Emergency");
  EmergeciesUI& notice = object.AddComponent<EmergeciesUI>();
  notice.text = &CreateObject("Text", &object).AddComponent<eng::Text>();
  notice.icon = &CreateObject("Icon", &object).AddComponent<eng::Image>();
  // The notice starts hidden, so the first call also has to switch its object on.
  object.SetActive(false);
  shell->emergeciesUI = &notice;

  shell->emergeciesUI->SetNotification("STOP THE CAR!!!", "car_icon");
  EXPECT_TRUE(object.activeSelf());
  EXPECT_EQ(notice.text->text(), "STOP THE CAR!!!");
  EXPECT_EQ(notice.icon->sprite(), "car_icon");
  // 3 s at full size and 0.6 s of shrinking make 3.6 s, so 3.7 s is just past the end.
  StepSeconds(3.7f);
  EXPECT_FALSE(object.activeSelf()) << "shrunk away after 3 s and 0.6 s";
  EXPECT_EQ(object.transform().localScale().x, 0);

  {
    SCOPED_TRACE("a notice after a shrunk one is full size again");
    notice.SetNotification("first", "a");
    EXPECT_EQ(object.transform().localScale().x, 1);
    StepSeconds(2);
    SCOPED_TRACE("a second notice 2 s later keeps its own 3 s");
    notice.SetNotification("second", "b");
    // 4 s after the first notice, whose timer would have hidden the object by 3.6 s; the second is
    // only 2 s old.
    StepSeconds(2);
    EXPECT_TRUE(object.activeSelf()) << "the first notice's timer no longer hides it";
    EXPECT_EQ(object.transform().localScale().x, 1);
    StepSeconds(1.7f);
    EXPECT_FALSE(object.activeSelf());
  }
  {
    SCOPED_TRACE("a notice in the middle of a shrink is full size and stays");
    notice.SetNotification("third", "c");
    // 3.3 s falls between the start of the shrink at 3 s and its end at 3.6 s, so the next notice
    // interrupts it halfway.
    StepSeconds(3.3f);
    ASSERT_LT(object.transform().localScale().x, 1);
    notice.SetNotification("fourth", "d");
    EXPECT_EQ(object.transform().localScale().x, 1);
    // The interrupted shrink had 0.3 s left. Still being at full size a second later means it was
    // dropped and not merely reset once.
    StepSeconds(1);
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(object.transform().localScale().x, 1);
  }
}

TEST_F(MissionHudTest, TheDialogueBoxHoldsTheHeroWhileItShows) {
  eng::GameObject& object = CreateObject("Dialogue");
  DialogueSystemUI& box = object.AddComponent<DialogueSystemUI>();
  box.characterName = &CreateObject("Name", &object).AddComponent<eng::Text>();
  box.dialog = &CreateObject("Line", &object).AddComponent<eng::Text>();
  box.avatar = &CreateObject("Avatar", &object).AddComponent<eng::Image>();
  // The control buttons are not a child of the box, because the two take turns: the buttons go
  // when the box shows and return when it hides.
  eng::GameObject& buttons = CreateObject("Buttons");
  box.controlButton = &buttons;
  object.SetActive(false);
  int clicks = 0;
  box.dialogClick.Add([&] { ++clicks; });

  box.ShowDialog(Conversation{"victim", "Old lady", "He took my bag!"});
  EXPECT_TRUE(object.activeSelf());
  EXPECT_TRUE(input->disableInput);
  EXPECT_FALSE(buttons.activeSelf());
  EXPECT_EQ(box.characterName->text(), "Old lady");
  EXPECT_EQ(box.dialog->text(), "He took my bag!");
  EXPECT_EQ(box.avatar->sprite(), "victim");
  box.OnDialogClick();
  EXPECT_EQ(clicks, 1);

  // Hiding undoes all that showing did: input and buttons come back, and both texts and the
  // picture are emptied so that no old line is left for the next conversation.
  box.HideDialog();
  EXPECT_FALSE(object.activeSelf());
  EXPECT_FALSE(input->disableInput);
  EXPECT_TRUE(buttons.activeSelf());
  EXPECT_EQ(box.characterName->text(), "");
  EXPECT_EQ(box.dialog->text(), "");
  EXPECT_EQ(box.avatar->sprite(), "");
}

// The count runs 1, 3, 0, 5, so icons must go out again as well as light up, and a count above the
// three icons lights them all without reaching past the list.
TEST_F(MissionHudTest, DeliveryIconsLightTheDoneCount) {
  eng::GameObject& object = CreateObject("Shipping");
  ShippingMissionUI& hud = object.AddComponent<ShippingMissionUI>();
  std::vector<eng::Image*> images;
  for (int i = 0; i < 3; ++i) {
    eng::GameObject& icon = CreateObject("Icon", &object);
    // The picture and the widget that picks its sprite sit on the same object, so the test reads
    // each result from the picture.
    images.push_back(&icon.AddComponent<eng::Image>());
    HotDawgUI& dawg = icon.AddComponent<HotDawgUI>();
    dawg.active = "done";
    dawg.inActive = "todo";
    hud.hotDawgUIList.push_back(&dawg);
  }
  shell->shippingMissionUI = &hud;
  Step();
  for (eng::Image* image : images) EXPECT_EQ(image->sprite(), "todo");
  struct Case {
    int count;
    const char* expected[3];
  };
  for (const Case& c : {Case{1, {"done", "todo", "todo"}}, Case{3, {"done", "done", "done"}},
                        Case{0, {"todo", "todo", "todo"}}, Case{5, {"done", "done", "done"}}}) {
    SCOPED_TRACE(c.count);
    shell->SetShippingComplete(c.count);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(images[i]->sprite(), c.expected[i]) << i;
  }
  shell->EnableShipping(false);
  EXPECT_FALSE(object.activeSelf());
  shell->EnableShipping(true);
  EXPECT_TRUE(object.activeSelf());
}

TEST_F(MissionHudTest, StopTheCarHintsSwapTheButtonsAndTheCarMarker) {
  eng::GameObject& object = CreateObject("StopRacing");
  StopRacingMissionUI& hud = object.AddComponent<StopRacingMissionUI>();
  // The mission's buttons start hidden and the game's own shown, the state that each Hide call has
  // to bring back.
  hud.zipMission = &Show(CreateObject("ZipMission"), false);
  hud.zipGame = &CreateObject("ZipGame");
  hud.attackMission = &Show(CreateObject("AttackMission"), false);
  hud.attackGame = &CreateObject("AttackGame");
  shell->stopRacingMissionUI = &hud;
  // The cast turns the widget into the interface type the shell returns, so both sides of the
  // comparison are the same kind of pointer.
  ASSERT_EQ(shell->CarZipPrompt(), static_cast<ICarZipPrompt*>(&hud))
      << "the moves' zip hint reaches the widget through the shell";

  {
    SCOPED_TRACE("no car yet: the buttons only");
    // Called before SetCar, so the swap has to work with no car and no marker to switch.
    hud.ShowZip();
    EXPECT_TRUE(hud.zipMission->activeSelf());
    EXPECT_FALSE(hud.zipGame->activeSelf());
    hud.HideZip();
    EXPECT_FALSE(hud.zipMission->activeSelf());
    EXPECT_TRUE(hud.zipGame->activeSelf());
  }
  eng::GameObject& car = CreateObject("Car");
  FakeCar& carBody = car.AddComponent<FakeCar>();
  // The marker sits on a child of the car and is in place before SetCar is called. It is off while
  // the zip hint shows and on again once the hint goes.
  eng::OffScreenTarget& marker = CreateObject("Marker", &car).AddComponent<eng::OffScreenTarget>();
  hud.SetCar(&carBody);
  hud.ShowZip();
  EXPECT_FALSE(marker.enabled());
  hud.HideZip();
  EXPECT_TRUE(marker.enabled());

  hud.ShowAttack();
  EXPECT_TRUE(hud.attackMission->activeSelf());
  EXPECT_FALSE(hud.attackGame->activeSelf());
  // Without this press the attack flag would already be false and the check after HideAttack would
  // prove nothing.
  input->AttackPressed();  // the brake held as the car comes to a stand
  hud.HideAttack();
  EXPECT_FALSE(hud.attackMission->activeSelf());
  EXPECT_TRUE(hud.attackGame->activeSelf());
  EXPECT_FALSE(input->attack) << "the hidden brake lets go of the attack it held";

  input->AttackPressed();  // the game's own attack button, pressed after the ride
  // The brake is already hidden here. HideAttack lets go of the attack only when it really hides
  // the brake, or a repeated call would cut off a press made on the game's own button.
  hud.HideAttack();
  EXPECT_TRUE(input->attack) << "hiding a hidden brake again leaves the attack button alone";
}

// 1.9 m and 2.1 m lie on either side of a 2 m reach, with the robbery left where it was created.
// The first two cases each lack one condition, so the button appears only when the mission is set
// and the hero is near.
TEST_F(MissionHudTest, TheRobberyTalkButtonShowsOnlyBesideTheVictim) {
  eng::GameObject& heroObject = CreateObject("Hero");
  PlayerManager& hero = heroObject.AddComponent<PlayerManager>();
  eng::GameObject& spawnerObject = CreateObject("Spawner");
  // The spawner object is switched off before the component is added; the test needs it only as
  // the holder of the hero pointer.
  spawnerObject.SetActive(false);
  spawnerObject.AddComponent<PlayerSpawner>().player = &hero;
  refs->playerSpawner = spawnerObject.GetComponent<PlayerSpawner>();
  eng::GameObject& victim = CreateObject("Robbery");
  RoberyMission& robbery = victim.AddComponent<RoberyMission>();

  eng::GameObject& object = CreateObject("RobberyTalk");
  RoberyUI& widget = object.AddComponent<RoberyUI>();
  eng::GameObject& button = Show(CreateObject("Talk", &object), false);
  widget.talkBtn = &button;
  struct Case {
    float metres;
    bool mission;
    bool shown;
  };
  for (const Case& c :
       {Case{1.9f, false, false}, Case{2.1f, true, false}, Case{1.9f, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.metres << " m, mission " << c.mission);
    widget.SetMission(c.mission ? &robbery : nullptr);
    heroObject.transform().SetPosition({c.metres, 0, 0});
    Step();
    EXPECT_EQ(button.activeSelf(), c.shown);
  }
  // The hero is still 1.9 m away with the mission set, so accepting is the only thing that can
  // hide the button in the next step.
  widget.TalkBtnClicked();
  EXPECT_TRUE(widget.missionAccepted);
  Step();
  EXPECT_FALSE(button.activeSelf()) << "accepted: the button stays away";
  // Switching the object off and on clears the accepted flag at once, with no step in between.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_FALSE(widget.missionAccepted) << "shown again, it is ready for the next robbery";
}

}  // namespace
}  // namespace game::test

// Stands outside the namespaces and so uses the full name, which reaches into the unnamed
// namespace only within the same source file. The bases list names the component class alone; the
// car interface is left to plain C++ inheritance.
SF_REGISTER(game::test::FakeCar, "Test.FakeCar", SF_BASES(eng::Component));
