// The defuse-bomb widget and its four minigames, built from the shipped layout: the navigator on
// the bomb, the defuse button within 2 m (height left out), one minigame at a time, the bomb's
// "m:s" clock and its time-out, and each game's rules: the wire order, the cursor's tries, the
// needles' window at the top, the keypad's sequence. Every press goes through the layout's own
// buttons, as a click or a key would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/shell/bomb_hud.h"
#include "game/missions/defuse_bomb_mission.h"
#include "game/ui/bomb/defuse_bomb_ui.h"
#include "game/ui/bomb/defuse_connect_box.h"
#include "game/ui/bomb/defuse_panel_connect.h"
#include "game/ui/bomb/defuse_panel_cut_wire.h"
#include "game/ui/bomb/defuse_panel_keypad.h"
#include "game/ui/bomb/defuse_panel_stop_cursor.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

// Plays the defuse widget the way a player would and checks what it shows and how the mission
// ends. The fixture hands the widget a 200 s bomb, Open scripts the random draw that picks a
// minigame, and Press clicks buttons by their path in the layout. The tests then set needles,
// cursor or elapsed time by hand, step the clock, and read the panel's state. The mission's
// verdict arrives later through a callback that writes the shared outcome string, so most checks
// on it come after about another second of stepping.
constexpr int kCutWire = 0, kStopCursor = 1, kNeedles = 2, kKeypad = 3;  // the layout's order

// Records the target it was last given and does nothing else. Being a component, it also has a
// game object whose active flag shows whether the widget switched the navigator on or off.
class FakeNavigator : public eng::Component, public INavigator {
  SF_TYPE(FakeNavigator)
 public:
  void SetTarget(eng::Transform* target) override { this->target = target; }
  eng::Ref<eng::Transform> target;
};

// Exact match with no tolerance, so a colour caught partway through a blend does not count as the
// expected one.
bool SameColor(const eng::Color& a, const eng::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class BombMinigameTest : public UiFixture {
 protected:
  // The order matters: NewBomb uses the widget, and the navigator must be assigned before the bomb
  // is handed over for its target to be recorded. The hero starts 100 m from the bomb, well
  // outside the 2 m range.
  void SetUp() override {
    UiFixture::SetUp();
    MakeHero(true);
    hero->transform().SetPosition({100, 0, 0});
    root = &Panel("DefuseBombUI");
    widget = root->GetComponent<DefuseBombUI>();
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a null
    // widget.
    ASSERT_NE(widget, nullptr);
    shell->defuseBombUI = widget;
    eng::GameObject& arrow = CreateObject("Navigator");
    // Starts inactive, so finding it active later shows that the widget turned it on.
    arrow.SetActive(false);
    navigator = &arrow.AddComponent<FakeNavigator>();
    widget->navigation = navigator;
    NewBomb();
  }

  // A bomb of 200 s at the origin, handed to the widget, which shows.
  void NewBomb() {
    eng::GameObject& object = CreateObject("Bomb");
    DefuseBombMission& mission = object.AddComponent<DefuseBombMission>();
    mission.timeLimit = 200;
    bomb = &mission;
    // Cleared for each bomb, so a verdict left by the previous one cannot satisfy a later check.
    outcome.clear();
    mission.missionFinish.Add(
        [this](bool success, bool, Mission&, bool) { outcome = success ? "won" : "lost"; });
    // The mission is set before the widget opens, so the first show already has a bomb to guide
    // to.
    widget->SetMission(&mission);
    shell->OpenBombDefuseUI();
  }
  // Opens the minigame at the given index. The index goes in front of moreInts because the
  // widget's choice of panel is the first draw, and the rest feed the panel's own draws.
  // Open(kKeypad, {3, 1, 4, 1, 5}) scripts 3, 3, 1, 4, 1, 5: the first 3 picks the keypad and the
  // other five become its sequence.
  template <class T>
  T& Open(int index, std::vector<int> moreInts = {}) {
    moreInts.insert(moreInts.begin(), index);
    world().random().ScriptInts(moreInts);
    widget->OpenDefusePanel();
    T* panel = dynamic_cast<T*>(widget->defusePanels[static_cast<std::size_t>(index)].Get());
    // Throws because gtest's ASSERT macros only work in functions that return void, and this one
    // must return a reference.
    if (!panel) throw std::runtime_error("the layout's panel order changed");
    return *panel;
  }
  // The button itself must accept the press, even where a test expects the minigame to ignore it.
  // A missing button ends only this helper, and the test carries on with the failure recorded.
  static void Press(eng::GameObject& panel, const std::string& path) {
    eng::Button* button = Child(panel, path).GetComponent<eng::Button>();
    ASSERT_NE(button, nullptr) << path;
    EXPECT_TRUE(button->Press()) << path;
  }
  static bool Shown(const DefusePanel& panel) { return panel.gameObject().activeSelf(); }
  static bool Boom(const DefusePanel& panel) { return panel.boomFx->activeSelf(); }
  // Counts over the whole list of panels, so a second minigame opened beside the first shows up as
  // 2.
  int PanelsShown() const {
    int shown = 0;
    for (const eng::Ref<DefusePanel>& p : widget->defusePanels) shown += Shown(*p.Get()) ? 1 : 0;
    return shown;
  }

  eng::GameObject* root = nullptr;
  DefuseBombUI* widget = nullptr;
  FakeNavigator* navigator = nullptr;
  eng::Ref<DefuseBombMission> bomb;
  // Empty until the mission finishes, then "won" or "lost".
  std::string outcome;
};

TEST_F(BombMinigameTest, TheWidgetGuidesToTheBombAndOpensOneMinigameAtATime) {
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(navigator->target.Get(), &bomb->transform());
  EXPECT_TRUE(navigator->gameObject().activeSelf());

  eng::GameObject& button = Child(*root, "DefuseButton");
  struct Case {
    eng::Vec3 hero;
    bool shown;
  };
  // Exactly 2 m is still in range, and 30 m of height changes nothing. {1.5, 0, 1.5} is out
  // although each axis is under 2, since the distance is the square root of 4.5, about 2.12.
  for (const Case& c : {Case{{2, 0, 0}, true}, Case{{0, 30, 2}, true}, Case{{0, -3, 1}, true},
                        Case{{1.5f, 0, 1.5f}, false}, Case{{2.01f, 0, 0}, false}}) {
    SCOPED_TRACE(testing::Message() << c.hero.x << " " << c.hero.y << " " << c.hero.z);
    hero->transform().SetPosition(c.hero);
    Step();
    EXPECT_EQ(button.activeSelf(), c.shown);
  }

  hero->transform().SetPosition({1, 0, 0});
  Step();
  world().random().ScriptInts({kKeypad, 5, 5, 5, 5, 5});
  Press(*root, "DefuseButton");
  const DefusePanel& keypad = *widget->defusePanels[kKeypad].Get();
  EXPECT_TRUE(Shown(keypad));
  EXPECT_EQ(keypad.mission.Get(), bomb.Get());
  EXPECT_TRUE(bomb->defusePanelOpened);
  // Scripts a different minigame from the open one, so if the second press did open something, two
  // panels would be showing.
  world().random().ScriptInts({kCutWire});
  Press(*root, "DefuseButton");
  EXPECT_EQ(PanelsShown(), 1) << "no second minigame over the first";
  EXPECT_EQ(widget->OpenPanel(), &keypad);

  SCOPED_TRACE("the mission abandoned: the widget goes with its minigame and the navigator");
  root->SetActive(false);
  EXPECT_EQ(PanelsShown(), 0);
  EXPECT_FALSE(navigator->gameObject().activeSelf());
  EXPECT_EQ(navigator->target.Get(), nullptr);
}

TEST_F(BombMinigameTest, ThePanelsShowTheBombsTimeAsMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Whole seconds with the fraction dropped and no leading zero: 125.9 becomes 125, which is 2
  // minutes and 5 seconds, "2:5". Negative and NaN times read as zero. Infinity is capped at
  // 1000000000 s, which is 16666666 minutes and 40 seconds.
  for (const Case& c : {Case{125, "2:5"}, Case{125.9f, "2:5"}, Case{65, "1:5"}, Case{600, "10:0"},
                        Case{59.99f, "0:59"}, Case{0.5f, "0:0"}, Case{0, "0:0"}, Case{-4, "0:0"},
                        Case{std::numeric_limits<float>::quiet_NaN(), "0:0"},
                        Case{std::numeric_limits<float>::infinity(), "16666666:40"}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(DefusePanel::ClockText(c.seconds), c.text);
  }
  // Leaves 125.4 s on the clock. No frame is stepped before the text is read, so opening the panel
  // has to fill it in.
  bomb->elapsedTime = 200 - 125.4f;
  DefusePanelCutWire& wires = Open<DefusePanelCutWire>(kCutWire);
  EXPECT_EQ(wires.timeLeft->text(), "2:5") << "from the first frame it shows";
}

TEST_F(BombMinigameTest, TheBombsTimeRunningOutExplodesTheOpenMinigame) {
  DefusePanelCutWire& wires = Open<DefusePanelCutWire>(kCutWire);
  Step();
  EXPECT_FALSE(Boom(wires));
  // Equal to the time limit, so nothing is left; the next frame has to notice it.
  bomb->elapsedTime = 200;
  Step();
  EXPECT_TRUE(wires.ended);
  EXPECT_TRUE(Boom(wires));
  EXPECT_EQ(wires.timeLeft->text(), "0:0");
  Press(wires.gameObject(), "Panel/Wire1");
  EXPECT_TRUE(wires.cutOrder.empty()) << "nothing counts once the attempt has ended";
  // The two waits, 0.9 s and then 0.2 s, bracket the second for which the exploded panel stays up.
  // Panel, widget and verdict all change between them.
  StepSeconds(0.9f);
  EXPECT_TRUE(Shown(wires));
  EXPECT_TRUE(outcome.empty());
  StepSeconds(0.2f);
  EXPECT_FALSE(Shown(wires));
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(outcome, "lost");
}

TEST_F(BombMinigameTest, TheWiresMustBeCutInTheShownColourOrder) {
  {
    DefusePanelCutWire& wires = Open<DefusePanelCutWire>(kCutWire);
    SCOPED_TRACE("each wire wears its colour, and the instructions name the order");
    ASSERT_EQ(wires.wires.size(), 4u);
    ASSERT_EQ(wires.cutOrderTrue.size(), 4u);
    // Wire k has the fixed colour k, while cutOrderTrue holds wire indices in the order to cut.
    // Instruction k therefore wears the colour of wire cutOrderTrue[k].
    for (int k = 0; k < 4; ++k) {
      const eng::Image* wire = wires.wires[static_cast<std::size_t>(k)]->GetComponent<eng::Image>();
      EXPECT_TRUE(SameColor(wire->color(), DefusePanelCutWire::GetColor(k))) << k;
      const int shown = wires.cutOrderTrue[static_cast<std::size_t>(k)];
      EXPECT_TRUE(SameColor(wires.instructions[static_cast<std::size_t>(k)]->color(),
                            DefusePanelCutWire::GetColor(shown)));
    }
    // One past the last wire: an index without a colour of its own gives white.
    EXPECT_TRUE(SameColor(DefusePanelCutWire::GetColor(4), eng::Color{1, 1, 1, 1}));
    root->SetActive(false);
  }
  struct Case {
    const char* what;
    std::vector<int> cuts;  // positions into the shown order
    const char* outcome;
  };
  const Case cases[] = {
      {"in the shown order", {0, 1, 2, 3}, "won"},
      {"a wire cut twice counts once", {0, 0, 1, 1, 2, 3}, "won"},
      {"reversed", {3, 2, 1, 0}, "lost"},
      {"the last two swapped", {0, 1, 3, 2}, "lost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewBomb();
    DefusePanelCutWire& wires = Open<DefusePanelCutWire>(kCutWire);
    EXPECT_TRUE(wires.cutOrder.empty()) << "a fresh attempt: the last one's cuts are gone";
    for (const eng::Ref<BombWire>& w : wires.wires) {
      EXPECT_FALSE(w->cutted);
      EXPECT_FALSE(w->cutEffect->activeSelf());
    }
    const std::vector<int> truth = wires.cutOrderTrue;
    for (std::size_t i = 0; i < c.cuts.size(); ++i) {
      // Turns a position in the shown order into a wire. With an order of {2, 0, 3, 1}, the
      // reversed cuts {3, 2, 1, 0} give wires 1, 3, 0, 2, pressed as Wire2, Wire4, Wire1 and
      // Wire3, since the layout's names start at 1.
      const int wire = truth[static_cast<std::size_t>(c.cuts[i])];
      Press(wires.gameObject(), "Panel/Wire" + std::to_string(wire + 1));
      // The last press is left out because it brings the verdict. In the case with repeats, four
      // presses have been made after 0, 0, 1, 1 and the attempt must still be open, so a repeat
      // does not use up a cut.
      if (i + 1 < c.cuts.size()) {
        EXPECT_TRUE(wires.wires[static_cast<std::size_t>(wire)]->cutEffect->activeSelf());
        EXPECT_FALSE(wires.ended) << "judged after the last wire";
      }
    }
    // A win closes the panel and the widget without a wait, while a loss keeps the panel up for
    // its explosion first. Either way the mission's verdict is read only after a further wait.
    if (std::string(c.outcome) == "won") {
      EXPECT_FALSE(Shown(wires)) << "a right order wins at once";
      EXPECT_FALSE(root->activeSelf());
    } else {
      EXPECT_TRUE(Boom(wires));
      StepSeconds(1.1f);
      EXPECT_FALSE(Shown(wires));
    }
    StepSeconds(1.1f);
    EXPECT_EQ(outcome, c.outcome);
  }
}

// Only the choice of panel is scripted here, so the wire order comes from the unscripted random
// source.
TEST_F(BombMinigameTest, EachWireAttemptDrawsItsOwnOrder) {
  std::vector<std::vector<int>> seen;
  for (int attempt = 0; attempt < 12; ++attempt) {
    SCOPED_TRACE(attempt);
    NewBomb();
    DefusePanelCutWire& wires = Open<DefusePanelCutWire>(kCutWire);
    std::vector<int> order = wires.cutOrderTrue;
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3})) << "every wire once";
    if (std::find(seen.begin(), seen.end(), order) == seen.end()) seen.push_back(order);
    root->SetActive(false);
  }
  // Four wires can be ordered in 24 ways, so asking for four different orders in twelve attempts
  // is a loose bound.
  EXPECT_GE(seen.size(), 4u) << "twelve attempts, hardly ever the same order";
}

TEST_F(BombMinigameTest, FourHitsOnTheBarWithinFiveTriesWin) {
  struct Case {
    const char* what;
    std::vector<float> offsets;  // cursor from the bar at each stop
    const char* outcome;
  };
  // The hit window is strict: 109.5 units off counts and 110 does not, on either side. In the
  // first case the 400 on try 3 misses, so the fourth hit falls on try 5, the last one allowed.
  const Case cases[] = {
      {"hits on tries 1, 2, 4 and 5", {0, -50, 400, 80, 0}, "won"},
      {"four hits straight away", {0, 0, 0, 0}, "won"},
      {"109 units off hits, 110 misses", {0, 109, -110, 0, -109.5f}, "won"},
      {"three hits in five tries", {0, 300, 0, -300, 0}, "lost"},
      {"five misses", {200, 200, -200, 500, 110}, "lost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewBomb();
    DefusePanelStopCursor& game = Open<DefusePanelStopCursor>(kStopCursor);
    EXPECT_EQ(game.numberOfTry, 5);
    ASSERT_EQ(game.checkBoxes.size(), 4u);
    EXPECT_EQ(game.cursor->localPosition().x, -584);
    int hits = 0;
    for (std::size_t k = 0; k < c.offsets.size(); ++k) {
      SCOPED_TRACE(k);
      if (k > 0) StepSeconds(1.2f);  // the try's second, and the bar's move
      ASSERT_FALSE(game.stopping);
      // Read again for every try because the bar moves between tries. Placing the cursor relative
      // to it makes hit or miss independent of how far the sweep has got.
      const float bar = game.stopBar->localPosition().x;
      game.cursor->SetLocalPosition({bar + c.offsets[k], -66, 0});
      Press(game.gameObject(), "Panel/Stop");
      hits += std::fabs(c.offsets[k]) < 110 ? 1 : 0;
      if (k == 0) {
        const int tries = game.tryIndex, progress = game.progress;
        // Calls Stop directly while the first stop is still being shown; neither the try count nor
        // the progress may move.
        game.Stop();
        EXPECT_EQ(game.tryIndex, tries) << "no stop while the cursor stands";
        EXPECT_EQ(game.progress, progress);
      }
    }
    int green = 0;
    for (const eng::Ref<eng::Image>& box : game.checkBoxes) {
      green += SameColor(box->color(), eng::Color{0, 1, 0, 1}) ? 1 : 0;
    }
    // Each hit turns one box green and misses turn none, so three hits in a lost game still leave
    // three green.
    EXPECT_EQ(green, hits);
    if (std::string(c.outcome) == "won") {
      EXPECT_TRUE(game.ended) << "the fourth hit wins at once";
      StepSeconds(1.1f);
    } else {
      // A loss takes one wait longer than a win: the fifth try's own second has to pass before the
      // explosion, and only then does the panel's closing second start.
      EXPECT_FALSE(game.ended) << "the fifth try ends after its second";
      StepSeconds(1.1f);
      EXPECT_TRUE(Boom(game));
      StepSeconds(1.1f);
    }
    EXPECT_FALSE(Shown(game));
    StepSeconds(1.1f);
    EXPECT_EQ(outcome, c.outcome);
  }
}

TEST_F(BombMinigameTest, TheCursorSweepsTheBarEndToEnd) {
  DefusePanelStopCursor& game = Open<DefusePanelStopCursor>(kStopCursor);
  float lowest = 0, highest = -1000;
  bool turned = false;
  for (int frame = 0; frame < 240; ++frame) {
    Step();
    const float x = game.cursor->localPosition().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
    turned = turned || game.direction == -1;
    EXPECT_EQ(game.cursor->localPosition().y, -66);
  }
  EXPECT_TRUE(turned);
  EXPECT_GE(highest, 584);
  // The cursor may overshoot the end by one frame's travel, 700 / 60 or about 11.67 units, before
  // it turns back.
  EXPECT_LT(highest, 584 + 700.0f / 60 + 0.01f) << "turned at the end";
  // 474 is 584 less the 110 units of the hit window, so the whole window stays on the cursor's
  // path wherever the bar stands.
  EXPECT_GE(game.stopBar->localPosition().x, -474);
  EXPECT_LE(game.stopBar->localPosition().x, 474);
}

TEST_F(BombMinigameTest, ANeedleCountsOnlyWhenStoppedWithinTwentyDegreesOfTheTop) {
  struct Case {
    float degrees;
    bool in;
  };
  // Angles wrap around the circle: 375 counts as 15 and -15 as 345, both in, while 380 and -20
  // land on the edges 20 and 340, which are out. NaN is out too.
  for (const Case& c :
       {Case{15, true}, Case{345, true}, Case{0, true}, Case{19.9f, true}, Case{340.1f, true},
        Case{20, false}, Case{340, false}, Case{180, false}, Case{375, true}, Case{-15, true},
        Case{380, false}, Case{-20, false}, Case{std::numeric_limits<float>::quiet_NaN(), false}}) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(DefuseConnectBox::InWindow(c.degrees), c.in);
  }
}

TEST_F(BombMinigameTest, TheNeedlesSpinOnRealTimeAndAllInWins) {
  DefusePanelConnect& game = Open<DefusePanelConnect>(kNeedles);
  std::vector<DefuseConnectBox*> boxes = game.Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  time->pause = true;
  Step();
  const float before = boxes[0]->angle();
  StepSeconds(0.5f);
  EXPECT_NE(boxes[0]->angle(), before) << "the needles turn while the game is paused";

  // One stop on each side of the top and one exactly on it, all within the window, so each box has
  // to snap to 0 and not keep its own angle.
  const float stops[] = {345, 15, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    boxes[i]->SetAngle(stops[i]);
    ASSERT_TRUE(boxes[i]->GetComponent<eng::Button>()->Press());
  }
  for (DefuseConnectBox* box : boxes) {
    EXPECT_TRUE(box->stopped);
    EXPECT_EQ(box->angle(), 0) << "snapped to the top";
    EXPECT_EQ(box->connector->sprite(), box->connectorDone);
  }
  // The fill takes about two seconds: half full after one, and the game ends only once all three
  // boxes have filled.
  StepSeconds(1);
  EXPECT_NEAR(boxes[0]->progressFiller->fillAmount(), 0.5f, 0.03f) << "filling on real time";
  EXPECT_FALSE(game.ended);
  StepSeconds(1.1f);
  EXPECT_TRUE(game.ended);
  EXPECT_EQ(game.boxComplete, 3);
  // The pause covers the spin and the fill; the panel's closing and the mission's verdict are
  // checked with the game running again.
  time->pause = false;
  StepSeconds(1.1f);
  EXPECT_FALSE(Shown(game));
  StepSeconds(1.1f);
  EXPECT_EQ(outcome, "won");
}

TEST_F(BombMinigameTest, ANeedleStoppedOffTheTopRestartsTheNeedlesButKeepsTheBomb) {
  // Both edges of the window, each the nearest angle that still misses.
  for (const float miss : {20.0f, 340.0f}) {
    SCOPED_TRACE(miss);
    NewBomb();
    DefusePanelConnect& game = Open<DefusePanelConnect>(kNeedles);
    std::vector<DefuseConnectBox*> first = game.Boxes();
    ASSERT_EQ(first.size(), 3u);
    first[0]->SetAngle(0);
    first[0]->OnStopClicked();
    first[1]->SetAngle(miss);
    first[1]->OnStopClicked();
    EXPECT_TRUE(game.restarting());
    first[2]->SetAngle(0);
    first[2]->OnStopClicked();
    EXPECT_FALSE(first[2]->stopped) << "nothing counts while the needles restart";
    // The restart has two steps: by 0.55 s the old needles are gone, and by 1.05 s a new set of
    // three is in place.
    StepSeconds(0.55f);
    EXPECT_TRUE(game.Boxes().empty());
    StepSeconds(0.5f);
    // The list is fetched again because the pointers in first belong to the set that was removed.
    std::vector<DefuseConnectBox*> fresh = game.Boxes();
    ASSERT_EQ(fresh.size(), 3u) << "one fresh set, not two";
    EXPECT_EQ(game.boxComplete, 0);
    EXPECT_FALSE(game.ended);
    EXPECT_TRUE(Shown(game));
    for (DefuseConnectBox* box : fresh) EXPECT_FALSE(box->stopped);

    SCOPED_TRACE("the keyboard's stop takes the needles in order");
    // All needles are put inside the window, and no frame is stepped between the three presses, so
    // none can turn out of it before its stop.
    for (DefuseConnectBox* box : fresh) box->SetAngle(10);
    Press(game.gameObject(), "Panel/Stop");
    EXPECT_TRUE(fresh[0]->stopped);
    EXPECT_FALSE(fresh[1]->stopped);
    Press(game.gameObject(), "Panel/Stop");
    Press(game.gameObject(), "Panel/Stop");
    EXPECT_TRUE(fresh[2]->stopped);
    StepSeconds(4.3f);  // the fill, the panel's second and the mission's
    EXPECT_EQ(outcome, "won");
  }
}

TEST_F(BombMinigameTest, TheKeypadBlinksItsSequenceAndJudgesTheWholeEntry) {
  struct Case {
    const char* what;
    std::vector<int> presses;
    const char* outcome;
  };
  const Case cases[] = {
      {"the sequence", {3, 1, 4, 1, 5}, "won"},
      {"a wrong second press fails only on the fifth", {3, 2, 4, 1, 5}, "lost"},
      {"a wrong last press", {3, 1, 4, 1, 6}, "lost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewBomb();
    DefusePanelKeypad& game = Open<DefusePanelKeypad>(kKeypad, {3, 1, 4, 1, 5});
    EXPECT_EQ(game.inputBox->sequenceIndexAns, (std::vector<int>{3, 1, 4, 1, 5}));
    // The check before each press, the fifth included, shows that a wrong key is not reported
    // early: the entry is judged only when it is complete.
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
      EXPECT_FALSE(game.ended) << i;
      Press(game.gameObject(), "Panel/Input/Key" + std::to_string(c.presses[i]));
    }
    EXPECT_TRUE(game.ended);
    Press(game.gameObject(), "Panel/Input/Key9");  // after the verdict: nothing
    StepSeconds(1.1f);
    EXPECT_FALSE(Shown(game));
    StepSeconds(1.1f);
    EXPECT_EQ(outcome, c.outcome);
  }

  SCOPED_TRACE("the blinks, on real time half a second after the panel shows");
  NewBomb();
  DefusePanelKeypad& game = Open<DefusePanelKeypad>(kKeypad, {3, 1, 4, 1, 5});
  time->pause = true;
  const KeypadBox& answer = *game.ansBox.Get();
  // Keys are numbered from 1 and the button list from 0, so key 3 is buttons[2].
  auto lit = [&](int number) {
    return SameColor(answer.buttons[static_cast<std::size_t>(number - 1)]->color(),
                     eng::Color{0, 1, 0, 1});
  };
  // The samples straddle each change: key 3 is still dark at 0.45 s, lit at 0.55 s and dark again
  // at 0.95 s, and key 1, next in the sequence, is lit at 1.15 s.
  StepSeconds(0.45f);
  EXPECT_FALSE(lit(3));
  StepSeconds(0.1f);
  EXPECT_TRUE(lit(3));
  StepSeconds(0.4f);  // 0.95 s
  EXPECT_FALSE(lit(3));
  EXPECT_TRUE(SameColor(answer.buttons[2]->color(), answer.defaultColor));
  StepSeconds(0.2f);  // 1.15 s
  EXPECT_TRUE(lit(1));
}

TEST_F(BombMinigameTest, TheSameMinigameInALaterBombIsAFreshAttempt) {
  DefusePanelKeypad& first = Open<DefusePanelKeypad>(kKeypad, {7, 7, 7, 7, 7});
  for (int i = 0; i < 5; ++i) Press(first.gameObject(), "Panel/Input/Key1");
  ASSERT_TRUE(Boom(first));
  StepSeconds(1.1f);
  ASSERT_EQ(outcome, "lost");
  ASSERT_FALSE(root->activeSelf());

  NewBomb();
  DefusePanelKeypad& again = Open<DefusePanelKeypad>(kKeypad, {2, 4, 6, 8, 9});
  // The panel object is reused for the later bomb, so opening it has to clear the ended flag, the
  // explosion and the typed keys, and take on the new mission.
  EXPECT_EQ(&again, &first);
  EXPECT_FALSE(again.ended);
  EXPECT_FALSE(Boom(again));
  EXPECT_TRUE(again.inputBox->sequenceIndexInput.empty());
  EXPECT_EQ(again.mission.Get(), bomb.Get());
  for (const int n : {2, 4, 6, 8, 9})
    Press(again.gameObject(), "Panel/Input/Key" + std::to_string(n));
  StepSeconds(2.2f);
  EXPECT_EQ(outcome, "won");
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::FakeNavigator, "Test.FakeNavigator", SF_BASES(eng::Component));
