// The developer console from the shipped panel with the game scene's access code, and the shell's
// hidden opener: each command, each refusal, the parse failures, and developer runs only.
#include "game/ui/console/console_terminal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/assets.h"
#include "engine/ui/input_field.h"
#include "game/foundation/assets/skill.h"
#include "game/foundation/devtools/developer_run.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

// The access code as the game scene sets it on the console, so the tests follow the scene.
std::string ScenePassword() {
  // Walks down the scene file: the object with id "shell", its child "console", then that child's
  // Game.ConsoleTerminal component. Objects without an id read as "" and are passed over, and
  // "children" is looked up on the shell alone. When nothing matches, the result is an empty
  // string, which the length check in the first test turns into a failure.
  std::ifstream file(std::string(SF_TEST_DATA_DIR) + "/scenes/game.json");
  const nlohmann::json scene = nlohmann::json::parse(file);
  for (const auto& object : scene["objects"]) {
    if (object.value("id", "") != "shell") continue;
    for (const auto& child : object["children"]) {
      if (child.value("id", "") != "console") continue;
      for (const auto& c : child["components"]) {
        if (c["type"] == "Game.ConsoleTerminal") return c["fields"]["password"];
      }
    }
  }
  return {};
}

// Starts each test in a developer run with an active console that holds the scene's code and a
// user who knows two skills. Tests send text through Submit and then read the result from the
// user's data, the notice and the log.
class ConsoleTerminalTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    DeveloperRun::Set(world(), true);
    slam = eng::Assets::Load<Skill>(world(), "SkillWebSlam");
    skate = eng::Assets::Load<Skill>(world(), "SkillWaterSkate");
    ASSERT_TRUE(slam && skate);
    // The slam stands second, so a giveskill that simply took the first skill would be caught.
    user->allSkills = {skate, slam};
    consoleObject = &Panel("ConsoleTerminal");
    console = consoleObject->GetComponent<ConsoleTerminal>();
    ASSERT_NE(console, nullptr);
    // The panel comes without a code, so it has to be set here before any command can work.
    console->password = code;
    consoleObject->SetActive(true);
    Step();
  }

  // Types the text and submits it; true when the done notice showed.
  bool Submit(const std::string& text) {
    // Switched off first, so that a true result can only come from this command and not from the
    // one before. No frame is stepped: ProcessCommand has to act within the call.
    console->activatedNoti->SetActive(false);
    console->input->SetText(text);
    console->ProcessCommand();
    return console->activatedNoti->activeSelf();
  }
  bool Unlocked(const Skill* skill) const {
    return std::find(user->unlockedSkills.begin(), user->unlockedSkills.end(), skill) !=
           user->unlockedSkills.end();
  }

  // Read while the fixture is being constructed, so it is ready before SetUp hands it to the
  // console.
  const std::string code = ScenePassword();
  Skill* slam = nullptr;
  Skill* skate = nullptr;
  eng::GameObject* consoleObject = nullptr;
  ConsoleTerminal* console = nullptr;
};

TEST_F(ConsoleTerminalTest, TheSceneSetsAnEightCharacterCodeAndTheTemplateNone) {
  ASSERT_EQ(code.size(), 8u);
  for (char c : code) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << code;
  // The console from SetUp already carries the code, so the template is checked on another panel.
  ConsoleTerminal* fresh = Panel("ConsoleTerminal").GetComponent<ConsoleTerminal>();
  EXPECT_EQ(fresh->password, "") << "the code lives in the game scene only";
}

TEST_F(ConsoleTerminalTest, CashAndCellCommandsGrantWhatTheNumberSays) {
  struct Case {
    std::string text;
    int cash;
    int cells;
    bool notice;
  };
  // Cash and cells are running totals, so the order of the rows matters: 500 + 25 + 5 + 5 + 5
  // gives 540, and each refused row repeats the total before it. A refusal can come from the
  // parser ("12abc") or after it: "-50" is a valid whole number but still grants nothing.
  const Case cases[] = {
      {code + "givecash 500", 500, 0, true},
      {code + "givecash   25  ", 525, 0, true},  // spaces around the number
      {"givecash 5" + code, 530, 0, true},       // the code may stand after the command
      {"giv" + code + "ecash 5", 535, 0, true},  // or inside it
      {code + "givecash +5", 540, 0, true},
      {code + "xxgivecash 500", 540, 0, false},  // the argument starts inside the word
      {code + "givecash 12abc", 540, 0, false},
      {code + "givecash 99999999999", 540, 0, false},  // does not fit
      {code + "givecash -50", 540, 0, false},          // refused by the save data: no notice
      {code + "giveenergycell 2", 540, 2, true},
      {code + "giveenergycell 0", 540, 2, false},
      {code + "giveenergycell -1", 540, 2, false},
      {code + "giveenergycell two", 540, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Submit(c.text), c.notice);
    EXPECT_EQ(user->cash(), c.cash);
    EXPECT_EQ(user->energyCell(), c.cells);
  }
  // The total must also have reached the stored value, not just the user object in memory.
  EXPECT_EQ(eng::Prefs::GetInt(world(), "Cash", 0), 540);
  EXPECT_TRUE(log().Contains("Add money success"));
  EXPECT_TRUE(log().Contains("Add cells success"));
  EXPECT_TRUE(log().Contains("refused"));
}

TEST_F(ConsoleTerminalTest, ACommandShorterThanItsArgumentsPositionIsAParseFailure) {
  // "givecash " leaves an empty text where the number should be. "xgiveskill" has ten characters,
  // as many as "giveskill " with its space, so nothing is left over for a name.
  for (const std::string& text : {code + "givecash", code + "givecash ", code + "giveenergycell",
                                  code + "giveskill", "xgiveskill" + code}) {
    SCOPED_TRACE(text);
    // Cleared for each text, so that a "success" line found below would belong to this one.
    log().Clear();
    EXPECT_FALSE(Submit(text));
    EXPECT_EQ(user->cash(), 0);
    EXPECT_EQ(user->energyCell(), 0);
    EXPECT_TRUE(user->unlockedSkills.empty());
    EXPECT_FALSE(log().Contains("success"));
  }
}

TEST_F(ConsoleTerminalTest, InfiniteEnergySwitchesTheCostOffAndOnAgain) {
  user->noEnergyCost = false;
  EXPECT_TRUE(Submit(code + "infiniteenergy on"));
  EXPECT_TRUE(user->noEnergyCost);
  EXPECT_TRUE(user->ConsumeEnergy(1000)) << "no cost while it is on";
  // Words before the command do no harm here, unlike "xxgivecash 500", where two extra letters
  // spoil the number.
  EXPECT_TRUE(Submit(code + " please infiniteenergy off"));
  EXPECT_FALSE(user->noEnergyCost);
  EXPECT_TRUE(log().Contains("Enable infinite energy"));
  EXPECT_TRUE(log().Contains("Disable infinite energy"));
}

TEST_F(ConsoleTerminalTest, GiveSkillUnlocksTheSkillOfExactlyThatName) {
  EXPECT_FALSE(Submit(code + "giveskill web slam")) << "letter case counts";
  EXPECT_FALSE(Unlocked(slam));
  // Takes the name from the asset itself, the same text the command has to match in full.
  EXPECT_TRUE(Submit(code + "giveskill " + slam->skillName));
  EXPECT_TRUE(Unlocked(slam));
  EXPECT_FALSE(Unlocked(skate));
  EXPECT_FALSE(Submit(code + "giveskill " + slam->skillName)) << "already owned: nothing done";
}

TEST_F(ConsoleTerminalTest, NoCodeNoCommandOrNoDeveloperRunDoesNothing) {
  // As long as the real code, so it is refused for its characters and not for its length.
  const std::string wrong = "zzzzzzzz";
  // In turn: no code, a wrong code, a command word split by a space, and the code with no command.
  for (const std::string& text :
       {std::string("givecash 500"), wrong + "givecash 500", code + "give cash 500", code}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Submit(text));
  }
  // A plain search finds an empty string in any text, so an empty code has to be refused in its
  // own right instead of matching everything.
  console->password.clear();
  EXPECT_FALSE(Submit("givecash 500")) << "a console without a code answers nothing";
  // The right code is put back, so the last refusal can only be due to the developer run being
  // off.
  console->password = code;
  DeveloperRun::Set(world(), false);
  EXPECT_FALSE(Submit(code + "givecash 500"));
  EXPECT_EQ(user->cash(), 0);
}

TEST_F(ConsoleTerminalTest, NumbersParseAsDecimalWholeNumbers) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // One leading sign and spaces around the number are allowed, but not two signs, a hex prefix or
  // a fraction. 2147483647 is the largest 32-bit int; one more gives nullopt rather than a wrapped
  // value. Nullopt also keeps a failed parse apart from a real 0.
  const Case cases[] = {{"42", 42},
                        {" 7 ", 7},
                        {"-3", -3},
                        {"+8", 8},
                        {"", std::nullopt},
                        {"  ", std::nullopt},
                        {"+", std::nullopt},
                        {"+-1", std::nullopt},
                        {"0x10", std::nullopt},
                        {"1.5", std::nullopt},
                        {"2147483647", 2147483647},
                        {"2147483648", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ConsoleTerminal::ParseWholeNumber(c.text), c.value);
  }
}

// Hooks a closed console panel to the shell by hand. Whether it is a developer run is left to each
// test.
class ConsoleOpenerTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    consoleObject = &Panel("ConsoleTerminal");
    shell->consoleTerminal = consoleObject;
  }
  eng::GameObject* consoleObject = nullptr;
};

TEST_F(ConsoleOpenerTest, TheFifthCallOpensTheConsoleAndEveryLaterOneAgain) {
  DeveloperRun::Set(world(), true);
  for (int call = 1; call <= 4; ++call) {
    shell->OpenConsoleTerminal(false);
    EXPECT_FALSE(consoleObject->activeSelf()) << "call " << call;
  }
  shell->OpenConsoleTerminal(false);
  EXPECT_TRUE(consoleObject->activeSelf());
  // Closed by hand so that the sixth call has something to open. Opening does not start the count
  // again, or four more calls would be needed here.
  consoleObject->SetActive(false);
  shell->OpenConsoleTerminal(false);
  EXPECT_TRUE(consoleObject->activeSelf()) << "the sixth opens it too";
}

TEST_F(ConsoleOpenerTest, AnInstantCallOpensAtOnceWithoutCounting) {
  DeveloperRun::Set(world(), true);
  shell->OpenConsoleTerminal(true);
  EXPECT_TRUE(consoleObject->activeSelf());
  // The instant way leaves the count alone, so it does not bring the fifth ordinary call any
  // nearer.
  EXPECT_EQ(shell->consolePressed(), 0);
}

TEST_F(ConsoleOpenerTest, OutsideDeveloperRunsNoCallOpensIt) {
  // Six calls are more than the five that open it in a developer run. The count must also stay at
  // 0, so presses made now are not saved up for a later developer run.
  for (int call = 0; call < 6; ++call) shell->OpenConsoleTerminal(false);
  shell->OpenConsoleTerminal(true);
  EXPECT_FALSE(consoleObject->activeSelf());
  EXPECT_EQ(shell->consolePressed(), 0);
}

}  // namespace
}  // namespace game::test
