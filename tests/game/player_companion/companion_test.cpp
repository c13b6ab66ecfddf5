/*
 * Checks the companion bot beside a hero whose state is set by hand. The manager reads that state
 * through the checker, picks the hover spot and the bubble size, and passes lines on to the bot,
 * which shows, times and hides them. The bot has to be brought out before it moves or speaks, so
 * most speech tests start with BringOutBot. The pickup tests cover the other way in: touching the
 * pickup, or a stored flag that brings the bot out on its own. Save data and preferences live in
 * the scene and the world, so cases in a loop share them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth_sound.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/live_player.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/companion/auro_scale.h"
#include "game/player/companion/bot_unlocker.h"
#include "game/player/companion/companion_bot.h"
#include "game/player/companion/companion_manager.h"
#include "game/player/companion/follow.h"
#include "game/player/companion/state_checker.h"
#include "game/player/player/player_manager.h"
#include "tests/game/player_rig/player_rig.h"

namespace game::test {
namespace {

// The empty overrides keep the start-up of PlayerManager from running, so the hero can stand in
// the plain rig without whatever that start-up needs.
class TestHero : public PlayerManager {
  SF_TYPE(TestHero)
  void OnAwake() override {}
  void OnStart() override {}
};

// Answers for the live player with the hero it was given, and with null until SetUp has built one.
class SpawnerProbe : public eng::Component, public IPlayerSource {
  SF_TYPE(SpawnerProbe)
  ILivePlayer* LivePlayer() override { return hero; }
  TestHero* hero = nullptr;
};

class CompanionTest : public PlayerRigFixture {
 protected:
  void SetUp() override {
    // Cleared before anything is created, because an "Unlocked" flag left by another test would
    // bring the bot out.
    eng::Prefs::DeleteAll(world());
    eng::GameObject& scene = CreateObject("scene");
    refs = &scene.AddComponent<SceneReferences>();
    save = &scene.AddComponent<UserData>();
    refs->userData = save;
    SpawnerProbe& spawner = scene.AddComponent<SpawnerProbe>();
    refs->playerSpawner = &spawner;

    BuildHero();
    hero = &root->AddComponent<TestHero>();
    spawner.hero = hero;
    swing = &AddState<TestState>("swing");
    climb = &AddState<TestState>("climb");
    attack = &AddState<TestState>("attack");
    swingAttack = &AddState<TestState>("swingAttack");
    checker = &root->AddComponent<StateChecker>();
    checker->attackStates = {attack, swingAttack};
    BuildBot();
    manager = &root->AddComponent<CompanionManager>();
    manager->stateChecker = checker;
    // Each pair holds an object's name and the address of the manager's reference, so the loop can
    // create the spot under the hero and store it in place.
    for (auto [name, spot] : {std::pair{"normalPos", &manager->normalPos},
                              std::pair{"combatingPos", &manager->combatingPos},
                              std::pair{"swingingPos", &manager->swingingPos},
                              std::pair{"climbingPos", &manager->climbingPos}}) {
      *spot = CreateObject(name, root).transform();
    }
    manager->normalPos->SetLocalPosition({1, 1, 0});
    manager->swingingPos->SetLocalPosition({0, 3, -2});
    // swingAttack is in this list and in the checker's attack list too, which lets a test show
    // which of the two wins.
    manager->swingStates = {swing, swingAttack};
    manager->climbingStates = {climb};
    manager->bot = bot;
    // Written straight to the field, so no change of state is run; the tests switch the hero's
    // state the same way.
    fsm->currentState = idle;
    Step();
  }

  // The text sits in the bubble and the bubble under the bot, so switching the bot off hides its
  // line as well. One quote in each list makes the random choice certain.
  void BuildBot() {
    eng::GameObject& object = CreateObject("Bot");
    bot = &object.AddComponent<CompanionBot>();
    object.AddComponent<Follow>();
    bubble = &CreateObject("Bubble", &object);
    bubble->AddComponent<eng::RectTransform>();
    eng::GameObject& label = CreateObject("Text", bubble);
    label.AddComponent<eng::RectTransform>();
    text = &label.AddComponent<eng::Text>();
    bot->chatBox = text;
    bot->saySFX = &clip;
    bot->randomQoutes = {"idle one"};
    bot->swingQoutes = {"wheee"};
    // Both start switched off: the bubble appears only with a line, and the bot only when it is
    // brought out.
    bubble->SetActive(false);
    object.SetActive(false);
  }

  bool Showing() const { return bubble->activeSelf() && !text->text().empty(); }
  // A played sound shows up as a root object with an audio source, so counting those roots counts
  // the sounds still in the scene.
  int TempAudios() {
    int n = 0;
    for (const eng::GameObject* o : world().activeScene().roots()) {
      n += o->GetComponent<eng::AudioSource>() != nullptr;
    }
    return n;
  }

  eng::AudioClip clip{0.5f, eng::SynthSound{}};

 public:  // the table of cases names the states by member
  SceneReferences* refs = nullptr;
  UserData* save = nullptr;
  TestHero* hero = nullptr;
  TestState* swing = nullptr;
  TestState* climb = nullptr;
  TestState* attack = nullptr;
  TestState* swingAttack = nullptr;
  StateChecker* checker = nullptr;
  CompanionManager* manager = nullptr;
  CompanionBot* bot = nullptr;
  eng::GameObject* bubble = nullptr;
  eng::Text* text = nullptr;
};

TEST_F(CompanionTest, TheHoverSpotAndBubbleSizeFollowWhatTheHeroDoes) {
  struct Case {
    const char* name;
    TestState* CompanionTest::*state;
    eng::Ref<eng::Transform> CompanionManager::*spot;
    float maxScale;
  };
  // The state is a pointer to member, as is the spot, and both are resolved for the running test
  // in the loop. The state in both lists goes to the combat spot with 270, so an attack outranks a
  // swing.
  const Case cases[] = {
      {"standing", &CompanionTest::idle, &CompanionManager::normalPos, 450},
      {"swinging", &CompanionTest::swing, &CompanionManager::swingingPos, 450},
      {"climbing", &CompanionTest::climb, &CompanionManager::climbingPos, 450},
      {"attacking", &CompanionTest::attack, &CompanionManager::combatingPos, 270},
      {"an attack listed as a swing", &CompanionTest::swingAttack, &CompanionManager::combatingPos,
       270},
      {"back to standing", &CompanionTest::walk, &CompanionManager::normalPos, 450},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fsm->currentState = this->*c.state;
    Step();
    EXPECT_EQ(manager->targetPos, manager->*c.spot);
    EXPECT_EQ(manager->maxScale, c.maxScale);
  }
}

TEST_F(CompanionTest, TheBotClosesAFrameShareOfTheGapToItsSpot) {
  manager->BringOutBot();
  // Starting from the origin makes the gap equal to the spot's own coordinates. The bot covers a
  // share of it equal to the frame time, so a frame of 0.02 s would close 2% of the way.
  bot->transform().SetPosition({0, 0, 0});
  Step();
  const eng::Vec3 spot = manager->normalPos->position();
  const float share = frameDelta();
  EXPECT_NEAR(bot->transform().position().x, spot.x * share, 1e-4f);
  EXPECT_NEAR(bot->transform().position().y, spot.y * share, 1e-4f);
}

TEST_F(CompanionTest, ALineShowsForTwoSecondsIsLoggedAndHidesAgain) {
  manager->BringOutBot();
  manager->Say("HOLD THE BUTTON TO SWING!!!", 0.8f, false);
  EXPECT_TRUE(Showing());
  EXPECT_EQ(text->text(), "HOLD THE BUTTON TO SWING!!!");
  EXPECT_EQ(text->fontSize(), 32);
  EXPECT_TRUE(log().Contains("HOLD THE BUTTON TO SWING!!!"));
  EXPECT_EQ(TempAudios(), 0);  // no sound asked for
  StepSeconds(1.9f);
  EXPECT_TRUE(Showing());
  // 1.9 s still shows the line and 2.1 s does not, which puts the end at two seconds between them.
  StepSeconds(0.2f);
  EXPECT_FALSE(bubble->activeSelf());
  EXPECT_EQ(text->text(), "");
  EXPECT_FALSE(bot->saying());
}

TEST_F(CompanionTest, ANewLineReplacesTheRunningOneWithItsFullTime) {
  manager->BringOutBot();
  manager->Say("first");
  StepSeconds(1.5f);
  manager->Say("second");
  EXPECT_EQ(text->text(), "second");
  // 3 s after the first line and 1.5 s after the second. The old timer would have cleared the text
  // at 2 s, so this proves it was stopped; the new line ends at 3.5 s.
  StepSeconds(1.5f);  // past the first line's end
  EXPECT_EQ(text->text(), "second");
  StepSeconds(0.6f);
  EXPECT_FALSE(Showing());
}

TEST_F(CompanionTest, AnIdleQuoteWaitsForSilenceAndASwingQuoteDoesNot) {
  manager->BringOutBot();
  manager->Say("busy");
  bot->SayRandomQoute();
  EXPECT_EQ(text->text(), "busy");
  bot->SaySwing();
  EXPECT_EQ(text->text(), "wheee");
  // Ends the swing line early, and with the bubble silent the idle quote that was refused above is
  // now accepted.
  bot->StopSaying();
  EXPECT_FALSE(Showing());
  bot->SayRandomQoute();
  EXPECT_EQ(text->text(), "idle one");
}

TEST_F(CompanionTest, TheSayingSoundPlaysOnlyWhenAskedAndNotMuted) {
  manager->BringOutBot();
  struct Case {
    bool playSound;
    bool muted;
    int sounds;
  };
  for (const Case c : {Case{true, false, 1}, Case{true, true, 0}, Case{false, false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.playSound << c.muted);
    save->sfxMute = c.muted;
    // Sounds of earlier cases may still be in the scene, so each case compares with the count just
    // before its own line.
    const int before = TempAudios();
    manager->Say("beep", 0.8f, c.playSound);
    EXPECT_EQ(TempAudios() - before, c.sounds);
  }
}

TEST_F(CompanionTest, TheBotPutsItselfAwayAfterTenSecondsAndThenIgnoresRequests) {
  // Before the bot is out a request leaves nothing behind, not even a line that would appear
  // later.
  manager->Say("not out yet");
  EXPECT_FALSE(Showing());
  manager->BringOutBot();
  StepSeconds(9.0f);
  manager->Say("still out");
  EXPECT_TRUE(Showing());
  // 10.1 s after it came out. The line said at 9 s would have lasted until 11 s, so speaking does
  // not put off the bot's departure.
  StepSeconds(1.1f);
  EXPECT_FALSE(bot->gameObject().activeSelf());
  EXPECT_FALSE(bubble->activeSelf());  // the line went with it
  manager->Say("RELEASE THE BUTTON!!!");
  // A request to a bot that is away is dropped before the log and the text are touched.
  EXPECT_FALSE(log().Contains("RELEASE THE BUTTON!!!"));
  EXPECT_EQ(text->text(), "");
}

TEST_F(CompanionTest, TheBubbleEasesTowardItsOnScreenSizeAndShrinksInAFight) {
  eng::GameObject& canvas = CreateObject("Canvas");
  canvas.transform().SetLocalScale({2, 2, 2});  // pixels per canvas unit
  eng::GameObject& scaler = CreateObject("Scaler", &canvas);
  scaler.AddComponent<eng::RectTransform>().SetSizeDelta({100, 200});
  scaler.AddComponent<AuroScale>();
  // The rect is 200 units high at 2 pixels each, so the bubble's size on screen at scale 1 is the
  // height share of 400. Dividing the manager's maximum by it gives the scale to reach.
  const float onScreen = AuroScale::kHeightShare * 200 * 2;
  Step();
  // Each frame closes five times the frame time of the gap, starting here from a scale of 1. After
  // three seconds the rest is smaller than the tolerance.
  const float firstShare = 5 * frameDelta();
  EXPECT_NEAR(scaler.transform().localScale().x, 1 + (450 / onScreen - 1) * firstShare, 1e-4f);
  StepSeconds(3);
  EXPECT_NEAR(scaler.transform().localScale().y, 450 / onScreen, 1e-3f);
  fsm->currentState = attack;
  StepSeconds(3);
  EXPECT_NEAR(scaler.transform().localScale().x, 270 / onScreen, 1e-3f);
  // A rect of no height has no size to keep: the scale stays as it is.
  scaler.GetComponent<eng::RectTransform>()->SetSizeDelta({100, 0});
  Step();
  EXPECT_NEAR(scaler.transform().localScale().x, 270 / onScreen, 1e-3f);
}

class UnlockerTest : public CompanionTest {
 protected:
  // The trigger collider comes first, so it is already on the object when the unlocker is added.
  BotUnlocker& Pickup() {
    eng::GameObject& pickup = CreateObject("BotPickup");
    pickup.AddComponent<eng::BoxCollider>().SetIsTrigger(true);
    return pickup.AddComponent<BotUnlocker>();
  }
};

TEST_F(UnlockerTest, TouchingThePickupUnlocksOnceGreetsAndGoes) {
  BotUnlocker& pickup = Pickup();
  eng::Collider& body = root->AddComponent<eng::BoxCollider>();
  Step();
  // Called directly instead of moving the hero into the trigger, so that two touches fall into one
  // frame.
  pickup.OnTriggerEnter(body);
  pickup.OnTriggerEnter(body);  // a second collider of the hero in the same frame
  EXPECT_TRUE(bot->gameObject().activeSelf());
  EXPECT_EQ(eng::Prefs::GetInt(world(), "Unlocked", 0), 1);
  EXPECT_EQ(text->text(), "Hello mate!!");
  int greetings = 0;
  // The comparison adds 1 for each matching log entry, so a second greeting would show as 2 even
  // though the text on the bubble would look the same.
  for (const eng::LogLine& line : log().Lines()) greetings += line.text == "Hello mate!!";
  EXPECT_EQ(greetings, 1);
  // The pickup is gone only after the frame has run, which is why the second touch above could
  // still reach it.
  Step();
  EXPECT_EQ(world().Find("BotPickup"), nullptr);
}

TEST_F(UnlockerTest, AnUnlockedBotIsBroughtOutHalfASecondIntoTheScene) {
  struct Case {
    bool unlocked;
  };
  // The locked case has to come first: the flag and the bot brought out by the other one would
  // carry over into it.
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.unlocked);
    if (c.unlocked) eng::Prefs::SetInt(world(), "Unlocked", 1);
    Pickup();
    // Checks on both sides of half a second: nothing at 0.4 s, and at 0.6 s the bot is out and the
    // pickup gone, but only with the flag set.
    StepSeconds(0.4f);
    EXPECT_FALSE(bot->gameObject().activeSelf());
    StepSeconds(0.2f);
    EXPECT_EQ(bot->gameObject().activeSelf(), c.unlocked);
    EXPECT_EQ(world().Find("BotPickup") == nullptr, c.unlocked);
    EXPECT_FALSE(Showing());  // no greeting for a bot already known
    // An untouched pickup stays in the scene, so it is removed here; otherwise the next case would
    // find this one by name.
    if (!c.unlocked) world().Destroy(*world().Find("BotPickup"));
    Step();
  }
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::TestHero, "Test.CompanionHero", SF_BASES(game::PlayerManager));
SF_REGISTER(game::test::SpawnerProbe, "Test.CompanionSpawner", SF_BASES(eng::Component));
