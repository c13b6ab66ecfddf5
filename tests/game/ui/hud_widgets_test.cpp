// The HUD's widgets: the energy bar and its cell pop-up, the combo counter's tiers, the star row,
// the gated buttons, the frame-rate readout and the alert marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/data/assets.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/devtools/developer_run.h"
#include "game/foundation/shell/add_cell_effect.h"
#include "game/foundation/shell/combo_box.h"
#include "game/ui/alert_marker.h"
#include "game/ui/button_unlocker.h"
#include "game/ui/energy_bar.h"
#include "game/ui/fps.h"
#include "game/ui/star_box.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

// Each test sets up a widget, drives it through the user or a direct call, and reads back what is
// on screen. The pinned values in SetUp are part of the tests' arithmetic, so changing them
// changes the expected numbers below.
class HudWidgetsTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Three is the cap that the pop-up test reaches with its third cell.
    config->maxEnergyCell = 3;
    user->noEnergyCost = false;
  }

  // The pop-up is put into the shell before the first Step, so it is already in place when the bar
  // runs its first frame. Tests reach it afterwards through shell->addCellEffect.
  EnergyBar& ShippedEnergyBar() {
    eng::GameObject& bar = Panel("EnergyBar");
    eng::GameObject& anchor = Panel("CellPopup");
    shell->addCellEffect = Child(anchor, "AddCellEffect").GetComponent<AddCellEffect>();
    Step();
    return *bar.GetComponent<EnergyBar>();
  }
};

TEST_F(HudWidgetsTest, TheEnergyBarEasesToALossAndTheTrailFollowsASecondLater) {
  // At 0.05 s a frame, 20 frames make up the one second the trail waits.
  SetFrameDelta(0.05f);
  EnergyBar& bar = ShippedEnergyBar();
  eng::Image& fill = *bar.energyBarImg;
  eng::Image& trail = *bar.energyBarEffectImg;
  ASSERT_EQ(user->energy(), 100);
  // Energy goes from 100 to 70, so both images end up heading for a fill of 0.7.
  ASSERT_TRUE(user->ConsumeEnergy(30));
  Step();
  EXPECT_GT(fill.fillAmount(), 0.7f);
  EXPECT_LT(fill.fillAmount(), 1.0f) << "moves toward 0.7, not at once";
  // It snaps once it is within a hundredth, well inside the second the trail waits.
  EXPECT_TRUE(RunUntil([&] { return fill.fillAmount() == 0.7f; }, 20));
  EXPECT_FLOAT_EQ(trail.fillAmount(), 1) << "the trail holds for a second";
  StepSeconds(1.0f);
  EXPECT_TRUE(RunUntil([&] { return trail.fillAmount() < 0.72f; }, 40));
  // A gain (a refill from a cell once the energy is spent) jumps the trail there at once.
  ASSERT_TRUE(user->ConsumeEnergy(70));
  // The 70 just spent leaves energy at 0. The two seconds let the trail's wait run out before the
  // gain.
  StepSeconds(2.0f);
  // AddEnergy takes cells, not points: with energy at 0, adding one brings it back to 100.
  user->AddEnergy(1);
  ASSERT_EQ(user->energy(), 100);
  Step();
  // After a single frame the trail is already full while the fill is still climbing, which tells a
  // gain apart from a loss.
  EXPECT_FLOAT_EQ(trail.fillAmount(), 1);
  EXPECT_LT(fill.fillAmount(), 1.0f);
}

TEST_F(HudWidgetsTest, TheCellCountReadsRedWithNoCellsAndThePopUpSaysMaxAtTheCap) {
  EnergyBar& bar = ShippedEnergyBar();
  eng::Text& cells = *bar.cellCount;
  AddCellEffect& popup = *shell->addCellEffect;
  EXPECT_EQ(cells.text(), "0");
  EXPECT_EQ(cells.color(), (eng::Color{1, 0, 0, 1}));
  struct Case {
    int add;
    const char* shown;
    const char* count;
  };
  // Rows build on each other, so their order matters. Counts go 0, 1, 2, 3; the add that reaches
  // the cap reads MAX instead of +1, and two more cells leave the count at 3.
  const Case cases[] = {{1, "+1", "1"}, {1, "+1", "2"}, {1, "MAX", "3"}, {2, "MAX", "3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    user->AddEnergy(c.add);
    Step();
    EXPECT_EQ(popup.cellCount->text(), c.shown);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    EXPECT_EQ(cells.text(), c.count);
    EXPECT_EQ(cells.color(), (eng::Color{1, 1, 1, 1}));
  }
}

TEST_F(HudWidgetsTest, TheCellPopUpRunsItsSequenceAndHides) {
  SetFrameDelta(0.05f);
  ShippedEnergyBar();
  AddCellEffect& popup = *shell->addCellEffect;
  eng::Transform& t = popup.transform();
  user->AddEnergy(1);
  const eng::Vec3 placed = popup.originalPos;  // where the layout put it, known once it wakes
  // The sequence ends near x = 0, so a pop-up placed at the origin could not show that it moved.
  ASSERT_NE(placed, eng::Vec3{});
  Step();
  EXPECT_EQ(t.localPosition(), placed) << "waits 0.9 s before it moves";
  // With the frame above, 0.35 s have passed: the growth is over and the scale holds at 1.2 during
  // the wait.
  StepSeconds(0.3f);
  EXPECT_NEAR(t.localScale().x, 1.2f, 0.01f);
  // Shown again halfway: the sequence starts over from the pop-up's place.
  StepSeconds(0.9f);
  // At 1.25 s it is 0.35 s into the move, which began at 0.9 s.
  EXPECT_NE(t.localPosition(), placed);
  user->AddEnergy(1);
  Step();
  EXPECT_EQ(t.localPosition(), placed);
  EXPECT_LT(t.localScale().x, 0.5f) << "grows again from nothing";
  // 0.3 s grow, 0.6 s wait, 0.8 s shrink: gone after 1.7 s, having reached the bar.
  StepSeconds(1.6f);
  // The restart frame counts too: 0.05 + 1.6 = 1.65 s, just short of 1.7 s. The next 0.2 s carry
  // it past.
  EXPECT_TRUE(popup.gameObject().activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(popup.gameObject().activeSelf());
  // The hidden pop-up keeps its last pose, so the end values can still be read.
  EXPECT_NEAR(t.localPosition().x, 0, 0.5f);
  EXPECT_NEAR(t.localScale().x, 0.32f, 0.01f);
}

TEST_F(HudWidgetsTest, DeveloperKeysWorkOnlyInADeveloperRun) {
  EnergyBar& bar = ShippedEnergyBar();
  (void)bar;
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "developer run" : "player's run");
    DeveloperRun::Set(world(), dev);
    // Both baselines are read anew in each pass, so the developer pass does not depend on what the
    // first one left.
    const int energy = user->energy();
    const int cells = user->energyCell();
    for (eng::Key key : {eng::Key::F12, eng::Key::F11}) {
      // Keys land inside the frame, as the window feeds them.
      world().pollEvents = [key](eng::World& w) { w.input().KeyDown(key); };
      Step();
      world().pollEvents = [key](eng::World& w) { w.input().KeyUp(key); };
      Step();
    }
    world().pollEvents = nullptr;
    // Both keys have been pressed by now, so the checks cover their joint result: one energy less
    // and one cell more.
    EXPECT_EQ(user->energy(), dev ? energy - 1 : energy);
    EXPECT_EQ(user->energyCell(), dev ? cells + 1 : cells);
  }
}

TEST_F(HudWidgetsTest, TheComboCounterTakesItsTierColourAndSize) {
  ComboBox& box = *Panel("ComboBox").GetComponent<ComboBox>();
  Step();
  eng::Text& label = *box.label;
  struct Case {
    int combo;
    int tier;  // index into the shipped colours; -1 keeps the last colour
    int fontSize;
  };
  // The size is 90 + 5 per combo, capped at 200: 7 gives 125, while 30 would give 240 and stops at
  // 200. The tier is the combo divided by 4, held between 0 and 5: 19 gives 4, 30 gives 5, and -4
  // gives 0.
  const Case cases[] = {{3, 0, 105},  {4, 1, 110},  {7, 1, 125},  {8, 2, 130},
                        {12, 3, 150}, {16, 4, 170}, {19, 4, 185}, {20, 5, 190},
                        {30, 5, 200}, {2, 0, 100},  {-4, 0, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.combo);
    box.ShowCombo(c.combo);
    EXPECT_EQ(label.text(), "x" + std::to_string(c.combo));
    EXPECT_EQ(label.fontSize(), c.fontSize);
    EXPECT_EQ(label.color(), box.tierColors[static_cast<std::size_t>(c.tier)]);
  }
}

TEST_F(HudWidgetsTest, TheComboCounterHidesOnceAfterAReset) {
  ComboBox& box = *Panel("ComboBox").GetComponent<ComboBox>();
  box.ShowCombo(5);
  Step();
  box.ShowCombo(0);
  EXPECT_TRUE(box.closing());
  StepSeconds(0.3f);
  box.ShowCombo(0);  // a second reset while closing changes nothing
  // This makes 0.55 s since the first reset but only 0.25 s since the second, so a close that
  // started over would be caught here.
  StepSeconds(0.25f);
  EXPECT_FALSE(box.gameObject().activeSelf());
}

TEST_F(HudWidgetsTest, TheStarRowLightsTheFirstStars) {
  eng::GameObject& row = CreateObject("Stars", canvas);
  StarBox& box = row.AddComponent<StarBox>();
  box.starEnable = "icon star";
  box.starDisable = "icon star dim";
  for (int i = 0; i < 3; ++i)
    box.stars.emplace_back(&CreateObject("Star", &row).AddComponent<eng::Image>());
  // Spells the row as text, one character a star, so a case can compare order as well as count.
  const auto lit = [&] {
    std::string s;
    for (const auto& star : box.stars) s += star->sprite() == "icon star" ? '*' : '.';
    return s;
  };
  struct Case {
    int stars;
    const char* shown;
  };
  // The row keeps its state between cases. Counts outside 0 to 3 are ignored, so 4 and -1 still
  // show the two stars set before them.
  const Case cases[] = {{3, "***"}, {0, "..."}, {2, "**."}, {4, "**."}, {-1, "**."}, {1, "*.."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    box.SetStars(c.stars);
    EXPECT_EQ(lit(), c.shown);
  }
}

TEST_F(HudWidgetsTest, GatedButtonsShowOnlyWithAnOwnedRequirementOneAFrame) {
  Skill* zip = eng::Assets::Load<Skill>(world(), "SkillWebSlam");
  Skill* other = eng::Assets::Load<Skill>(world(), "SkillWaterSkate");
  ASSERT_NE(zip, nullptr);
  ASSERT_NE(other, nullptr);
  user->unlockedSkills = {zip};
  eng::GameObject& holder = CreateObject("Buttons", canvas);
  // The holder stays off while the list is filled, so the check begins with all four buttons in
  // place.
  holder.SetActive(false);
  ButtonValidator& validator = holder.AddComponent<ButtonValidator>();
  struct Case {
    std::vector<Skill*> needs;
    bool shown;
  };
  // One owned skill is enough, as {other, zip} shows, and an empty list keeps the button hidden.
  const Case cases[] = {{{zip}, true}, {{other}, false}, {{}, false}, {{other, zip}, true}};
  for (const Case& c : cases) {
    eng::GameObject& b = CreateObject("Button", &holder);
    ButtonUnlocker& u = b.AddComponent<ButtonUnlocker>();
    u.requiredSkills = c.needs;
    b.SetActive(!c.shown);  // each starts the other way round
    validator.buttons.emplace_back(&u);
  }
  holder.SetActive(true);  // enabling runs the check
  EXPECT_EQ(validator.buttons[0]->gameObject().activeSelf(), false) << "starts next frame";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Button i must have settled after i + 1 frames, while the one after it still has its starting
    // state.
    Step();
    SCOPED_TRACE(i);
    EXPECT_EQ(validator.buttons[i]->gameObject().activeSelf(), cases[i].shown);
    if (i + 1 < std::size(cases)) {
      EXPECT_EQ(validator.buttons[i + 1]->gameObject().activeSelf(), !cases[i + 1].shown)
          << "one a frame";
    }
  }
}

TEST_F(HudWidgetsTest, TheFrameRateReadoutShowsAWholeRate) {
  // 1/48 has no exact float value, yet the text must read 48 without a fraction.
  SetFrameDelta(1.0f / 48);
  eng::GameObject& o = CreateObject("Fps", canvas);
  eng::Text& text = o.AddComponent<eng::Text>();
  FPS& fps = o.AddComponent<FPS>();
  fps.fps = &text;
  Step(2);
  EXPECT_EQ(text.text(), "Current FPS: 48");
}

TEST_F(HudWidgetsTest, TheAlertMarkerShowsAndHides) {
  eng::GameObject& marker = CreateObject("Alert", canvas);
  UIManager& ui = CreateObject("UIManager", canvas).AddComponent<UIManager>();
  ui.alert = &marker.transform();
  // Hiding comes first, so the later check for showing cannot pass on the marker's starting state.
  // Both calls take effect without a frame in between.
  ui.SetAlert(false);
  EXPECT_FALSE(marker.activeSelf());
  ui.SetAlert(true);
  EXPECT_TRUE(marker.activeSelf());
}

}  // namespace
}  // namespace game::test
