// The gadget page, built from the shipped page: what the detail box offers for each state of a
// gadget and of the research queue, buying with cash (and the refusal when it is short), the new
// badges and when looking at a card clears them, and the clip the box plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/assets.h"
#include "engine/prefs/prefs.h"
#include "engine/render_scene/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/circular_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/scene/gadget_research.h"
#include "game/ui/gadgets/gadget_content_box.h"
#include "game/ui/gadgets/gadget_holo_effect.h"
#include "game/ui/gadgets/gadget_info_box.h"
#include "game/ui/gadgets/gadget_new_checker.h"
#include "game/ui/gadgets/gadget_tab.h"
#include "game/ui/research/gadget_research_manager.h"
#include "tests/game/ui/menu/menu_fixture.h"
#include "tests/game/ui/shipped/game_scene_parts.h"

namespace game::test {

namespace {

using eng::Prefs;

// The order has to match the order of the cards on the page, because the tests use the same number
// for gadgets[i] and for the list's content id. The drone comes first and is in focus when the
// page opens; the companion comes last.
const std::vector<std::string> kGadgets = {"GadgetDrone", "GadgetWebBomb", "GadgetShockBlast",
                                           "GadgetWingGear", "GadgetCompanion"};

// Puts the research service and the gadgets in place and then builds the page from them. Opening
// the page puts the list's focused card into the detail box, so tests choose a gadget by moving
// the list and read the answer from the box. The user, the prefs and the gadgets carry over
// between the rows of a table, so the looping tests put them back themselves.
class GadgetMenuTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    PlayClipsAndLogAnalytics();
    research = ShippedResearchService(world());
    ASSERT_NE(research, nullptr);
    // Set before the page is built, so its parts can find the research queue from the start.
    refs->gadgetResearchManager = research;
    for (const std::string& name : kGadgets) {
      Gadget* gadget = eng::Assets::Load<Gadget>(world(), name);
      // Loads the gadget's stored state; the badge table below relies on this by writing a pref
      // and calling Init again.
      gadget->Init(world());
      gadgets.push_back(gadget);
    }
    page = &Panel("GadgetTab");
    tab = page->GetComponent<GadgetTab>();
    box = Child(*page, "Info").GetComponent<GadgetInfoBox>();
    list = Child(*page, "List").GetComponent<eng::CircularList>();
  }

  void Open() {
    tab->OpenTab();
    Step();
  }
  void SetLevel(Gadget& gadget, int level) {
    // Goes through the stored value and loads it back, so the gadget gets its level the way a
    // saved one does.
    Prefs::SetInt(world(), gadget.gadgetName, level);
    gadget.LoadGadgetLevel(world());
  }
  bool Shown(const std::string& path) { return MenuFixture::Shown(*page, path); }
  std::string Text(const std::string& path) { return TextOf(*page, path); }
  // Finds the card that shows this gadget now. Inactive boxes are passed over even if they still
  // point to it, and the result is null when no active card shows it.
  GadgetContentBox* CardOf(const Gadget& gadget) {
    for (const eng::Ref<eng::CircularListBox>& ref : list->GetBoxes()) {
      auto* card = dynamic_cast<GadgetContentBox*>(ref.Get());
      if (card && card->gameObject().activeSelf() && card->gadgetData == &gadget) return card;
    }
    return nullptr;
  }
  // Also false when the gadget has no card on show.
  bool BadgeLit(const Gadget& gadget) {
    GadgetContentBox* card = CardOf(gadget);
    return card && Child(card->gameObject(), "Badge/New").activeSelf();
  }
  void SettleList() {
    // The limit of 300 frames keeps a list that never settles from hanging the run; the checks
    // after it then fail instead.
    for (int i = 0; i < 300 && !list->settled(); ++i) Step();
    StepSeconds(0.7f);  // the cover fades
  }

  GadgetResearchManager* research = nullptr;
  std::vector<Gadget*> gadgets;
  eng::GameObject* page = nullptr;
  GadgetTab* tab = nullptr;
  GadgetInfoBox* box = nullptr;
  eng::CircularList* list = nullptr;
};

TEST_F(GadgetMenuTest, TheDetailBoxOffersWhatTheGadgetAndTheResearchQueueAllow) {
  enum class Owns { Nothing, Blueprint, Gadget };
  struct Case {
    const char* what;
    Owns owns;
    int level;
    bool researching;
    float timerQuarters;  // research time left, in quarters of the row's research time
    int queued;           // researches in the queue (limit 1)
    bool queueHoldsThis;
    // expected
    bool upgrade;
    std::string label;
    bool usable;
    bool equip;
    bool unlockLabel;
    bool waitLabel;
    bool progress;
    float fill;
    bool ready;
  };
  // A gadget that is not owned reads "Craft" or "Crafting...", an owned one "Upgrade" or
  // "Upgrading...". The wait label needs a full queue, a blueprint and a gadget that is not itself
  // in research: with no blueprint the unlock label stands alone, even when the slot is taken. The
  // button stays usable while the gadget's own research runs.
  const std::vector<Case> cases = {
      {"nothing owned", Owns::Nothing, 0, false, 0, 0, false,  //
       false, "", false, false, true, false, false, 0, false},
      {"nothing owned, slot taken", Owns::Nothing, 0, false, 0, 1, false,  //
       false, "", false, false, true, false, false, 0, false},
      {"blueprint", Owns::Blueprint, 0, false, 0, 0, false,  //
       true, "Craft", true, false, false, false, false, 0, false},
      {"blueprint, another gadget researching", Owns::Blueprint, 0, false, 0, 1, false,  //
       true, "Craft", false, false, false, true, false, 0, false},
      {"blueprint, crafting a quarter done", Owns::Blueprint, 0, true, 3, 1, true,  //
       true, "Crafting...", true, false, false, false, true, 0.25f, false},
      {"blueprint, crafted and waiting", Owns::Blueprint, 0, true, 0, 1, true,  //
       true, "Crafting...", true, false, false, false, true, 1, true},
      {"blueprint, boosted past the end", Owns::Blueprint, 0, true, -2, 1, true,  //
       true, "Crafting...", true, false, false, false, true, 1, true},
      {"owned", Owns::Gadget, 2, false, 0, 0, false,  //
       true, "Upgrade", true, true, false, false, false, 0, false},
      {"owned, upgrading three quarters done", Owns::Gadget, 2, true, 1, 1, true,  //
       true, "Upgrading...", true, true, false, false, true, 0.75f, false},
  };
  Gadget& drone = *gadgets[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An owned gadget gets its blueprint as well, because both conditions hold for it.
    if (c.owns != Owns::Nothing) user->AddGadgetBluePrint(drone);
    if (c.owns == Owns::Gadget) user->UnlockGadget(drone, true);
    SetLevel(drone, c.level);
    drone.researching = c.researching;
    // Read after SetLevel, so that the time belongs to the level of this row.
    const float total = static_cast<float>(drone.NextLevelRow()->researchTime);
    // The timer holds the time left, so the bar shows one minus its share: 3 quarters left fill
    // 0.25, and 1 quarter left fills 0.75. With -2 the timer is below zero and the plain sum would
    // be 1.5, but the bar stops at 1.
    drone.SetCurrentResearchTimer(total * c.timerQuarters / 4);
    research->researchingGadgets.clear();
    // With a limit of 1, one entry fills the queue. Whether it is the drone or the bomb decides
    // between the drone's own progress and waiting for another gadget.
    if (c.queued) research->researchingGadgets.push_back(c.queueHoldsThis ? &drone : gadgets[1]);
    Open();  // the drone is the first card: in focus as the page opens

    EXPECT_EQ(Shown("Info/Upgrade"), c.upgrade);
    if (c.upgrade) {
      EXPECT_EQ(Text("Info/Upgrade/Label"), c.label);
      EXPECT_EQ(Usable(*page, "Info/Upgrade"), c.usable);
    }
    EXPECT_EQ(Shown("Info/Equip"), c.equip);
    EXPECT_EQ(Shown("Info/Locked"), c.unlockLabel);
    if (c.unlockLabel) {
      EXPECT_EQ(Text("Info/Locked"), "Unlock at level 2");
    }
    EXPECT_EQ(Shown("Info/LockedUpgrade"), c.waitLabel);
    EXPECT_EQ(Shown("Info/Progress"), c.progress);
    if (c.progress) {
      // The clock ran on for a frame.
      EXPECT_NEAR(Child(*page, "Info/Progress/Bar").GetComponent<eng::Image>()->fillAmount(),
                  c.fill, 1e-3f);
    }
    EXPECT_EQ(Shown("Info/Ready"), c.ready);
    // Description and price are filled in for every row, also while the buy button is hidden.
    EXPECT_EQ(Text("Info/Des"), drone.gadgetDescription);
    EXPECT_EQ(Text("Info/Locked/Buy/Price/Cost"), "1500");

    // The page is closed and the drone's state undone, so that the next row opens it afresh.
    page->SetActive(false);
    drone.researching = false;
    user->unlockedGadget.clear();
    user->gadgetBlueprint.clear();
  }
}

TEST_F(GadgetMenuTest, TheBoxPlaysTheFocusedGadgetsClipAndHidesWithoutAGadget) {
  Open();
  eng::VideoPlayer* player = Child(*page, "Info/GadgetClip").GetComponent<eng::VideoPlayer>();
  EXPECT_EQ(player->clip(), gadgets[0]->desClip);
  EXPECT_TRUE(player->isPlaying());
  list->JumpToContentID(3);
  Step();
  EXPECT_EQ(box->gadgetData, gadgets[3]);
  EXPECT_EQ(player->clip(), gadgets[3]->desClip);
  // The box must notice the missing gadget by itself on the next frame, as nothing else tells it
  // to hide.
  box->gadgetData = nullptr;
  Step();
  EXPECT_FALSE(box->gameObject().activeSelf());
}

TEST_F(GadgetMenuTest, BuyingWithCashNeedsTheWholePrice) {
  struct Case {
    const char* what;
    int cash;
    bool ownedBefore;
    bool bought;
    bool shortPanel;
    int cashAfter;
  };
  // The price is 1500, so 1499 and 1500 are the two sides of the limit. Rows that own the gadget
  // already must neither pay again nor be told that cash is short.
  const std::vector<Case> cases = {
      {"one short", 1499, false, false, true, 1499},
      {"nothing", 0, false, false, true, 0},
      {"exactly the price", 1500, false, true, false, 0},
      {"more", 2000, false, true, false, 500},
      {"already owned, short of cash", 0, true, false, false, 0},
      {"already owned, rich", 5000, true, false, false, 5000},
  };
  Gadget& drone = *gadgets[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Spends whatever the row before left over, so that the row's amount is the whole balance.
    user->ConsumeCash(user->cash());
    user->AddCash(c.cash);
    if (c.ownedBefore) user->UnlockGadget(drone, true);
    // Tutorial mark and rating request are both put back, so that a change after the call belongs
    // to this purchase.
    Prefs::SetInt(world(), "BuySkillMenuTut", 0);
    shell->SetShowRatePending(false);
    // Events pile up over the rows, so only the difference from here on counts.
    const int reports = EventCount("hero_menu");
    Open();
    // Called directly and not through the button, because an owned gadget hides the buy button and
    // those rows could not be pressed.
    box->UnlockGadget();
    Step();

    EXPECT_EQ(user->cash(), c.cashAfter);
    EXPECT_EQ(Shown("Info/NoCash"), c.shortPanel);
    EXPECT_EQ(Prefs::GetInt(world(), "BuySkillMenuTut", 0), c.bought ? 1 : 0);
    EXPECT_EQ(shell->showRatePending(), c.bought);
    EXPECT_EQ(EventCount("hero_menu") - reports, c.bought ? 1 : 0);
    if (c.bought) {
      EXPECT_EQ(Prefs::GetInt(world(), drone.name(), 0), 1) << "the purchase is stored";
      EXPECT_TRUE(Shown("Info/Equip"));
      EXPECT_EQ(Text("Info/Upgrade/Label"), "Upgrade");
    }
    page->SetActive(false);
    // Closed as well, or the box shown for a row that was short of cash would still be found in
    // the next row.
    Child(*page, "Info/NoCash").SetActive(false);
    user->unlockedGadget.clear();
    Prefs::SetInt(world(), drone.name(), 0);
  }
}

TEST_F(GadgetMenuTest, TheBuyButtonOfTheShippedPageBuysTheGadget) {
  user->AddCash(1600);
  Open();
  // Goes through the shipped button, so the page's own wiring is covered too: 1600 - 1500 leaves
  // 100.
  Press(*page, "Info/Locked/Buy");
  EXPECT_EQ(user->cash(), 100);
  EXPECT_FALSE(Shown("Info/Locked"));
  EXPECT_TRUE(Shown("Info/Equip"));
}

TEST_F(GadgetMenuTest, ClickingACardTurnsItToTheFront) {
  Open();
  GadgetContentBox* card = CardOf(*gadgets[4]);  // the last gadget stands left of the first
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->GetComponent<eng::Button>()->Press());
  SettleList();
  EXPECT_EQ(list->GetFocusingBox(), card);
  EXPECT_EQ(box->gadgetData, gadgets[4]);
  // The list is a ring of five, so the last card is one step to the left of the first. Going the
  // long way round would end at a positive position.
  EXPECT_LT(list->position(), 0) << "one step back, not four on";
}

TEST_F(GadgetMenuTest, AModelFillsInOnRealTimeEachTimeItShows) {
  struct Case {
    float speed;
    float timeScale;
  };
  // The second row pauses the game, so a fill driven by game time would never move. A speed of 0
  // or -1 can never reach maxValue by adding up, so the model has to be whole from the first
  // frame.
  for (const Case& c : std::vector<Case>{{1, 1}, {2, 0}, {0, 1}, {-1, 1}}) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", time scale " << c.timeScale);
    eng::GameObject& model = CreateObject("Model");
    // Kept inactive while it is put together, so the effect first shows with its speed and maximum
    // already set.
    model.SetActive(false);
    auto& mesh = model.AddComponent<eng::MeshRenderer>();
    auto& holo = model.AddComponent<GadgetHoloEffect>();
    holo.speed = c.speed;
    holo.maxValue = 1;
    time->pause = c.timeScale == 0;
    model.SetActive(true);
    Step();
    // Differs from any value the effect should give, so a float that was never written is not
    // taken for a result.
    float value = -1;
    ASSERT_TRUE(mesh.shaderFloats().TryGet("_Trans", value));
    if (c.speed > 0) {
      EXPECT_LT(value, 0.5f) << "it starts low";
    } else {
      EXPECT_FLOAT_EQ(value, 1) << "a speed that never gets there shows it whole at once";
    }
    // At speed 1, filling up to 1 takes about a second, so this also leaves time to see that the
    // value stays.
    StepSeconds(2.5f);  // a wait of one step lasts whole frames
    ASSERT_TRUE(mesh.shaderFloats().TryGet("_Trans", value));
    EXPECT_FLOAT_EQ(value, 1) << "it ends whole, and stays";
    time->pause = false;
  }
}

TEST_F(GadgetMenuTest, ANewBadgeLastsUntilItsCardHasBeenInFocus) {
  Gadget& drone = *gadgets[0];
  Gadget& bomb = *gadgets[1];
  Gadget& blast = *gadgets[2];
  for (Gadget* g : {&drone, &bomb, &blast}) user->AddGadgetBluePrint(*g);
  Open();
  Step();
  EXPECT_TRUE(BadgeLit(drone));
  EXPECT_TRUE(BadgeLit(bomb));

  // Moves the focus from the drone to the bomb. A badge is cleared when its card loses the focus,
  // not when it gains it.
  list->SelectContentID(1);
  SettleList();
  EXPECT_FALSE(drone.isNew) << "the drone's card lost focus: it was seen";
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Prefs::GetInt(world(), drone.name() + "_isNew", -1), 0);
  EXPECT_FALSE(BadgeLit(drone));
  EXPECT_TRUE(bomb.isNew) << "in focus, still being looked at";

  // Closing the page counts as losing focus, but only for the card that had it.
  page->SetActive(false);  // the menu closes on the bomb
  EXPECT_FALSE(bomb.isNew);
  EXPECT_EQ(Prefs::GetInt(world(), bomb.name() + "_isNew", -1), 0);
  EXPECT_TRUE(blast.isNew) << "never in focus: closing the menu does not count as seeing it";
  EXPECT_EQ(Prefs::GetInt(world(), blast.name() + "_isNew", -1), 1);
}

TEST_F(GadgetMenuTest, TheBadgeAlsoLightsForAResearchWaitingToBeClaimed) {
  struct Case {
    const char* what;
    bool blueprint;
    bool isNew;
    bool researching;
    float timer;
    bool lit;
  };
  // A new gadget lights the badge only together with its blueprint. Finished research means
  // researching with a timer at or below zero; a timer of 0 on its own is not enough, as the seen
  // blueprint shows.
  const std::vector<Case> cases = {
      {"nothing", false, false, false, 0, false},
      {"new without its blueprint", false, true, false, 0, false},
      {"new blueprint", true, true, false, 0, true},
      {"seen blueprint", true, false, false, 0, false},
      {"research running", true, false, true, 10, false},
      {"research done", true, false, true, 0, true},
      {"research boosted past the end", true, false, true, -250, true},
  };
  Gadget& drone = *gadgets[0];
  GadgetNewChecker& checker = CreateObject("Checker").AddComponent<GadgetNewChecker>();
  checker.gadgetData = &drone;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written to the prefs before Init, which reads it. The other fields are set after Init, so
    // that loading cannot replace them.
    Prefs::SetInt(world(), drone.name() + "_blueprint", c.blueprint ? 1 : 0);
    drone.Init(world());
    drone.isNew = c.isNew;
    drone.researching = c.researching;
    drone.SetCurrentResearchTimer(c.timer);
    EXPECT_EQ(checker.CheckActive(), c.lit);
  }
  drone.researching = false;
}

TEST_F(GadgetMenuTest, TheGadgetPagesButtonShowsABadgeForAnyNewGadget) {
  eng::GameObject& heroMenu = Panel("HeroMenu");
  heroMenu.SetActive(true);
  Step();
  EXPECT_FALSE(Child(heroMenu, "GadgetTabButton/New").activeSelf());
  // The gadget page is never opened here, so the menu button has to judge the gadgets themselves
  // and not the cards.
  user->AddGadgetBluePrint(*gadgets[4]);  // the last gadget, out of the list's first view
  Step();
  EXPECT_TRUE(Child(heroMenu, "GadgetTabButton/New").activeSelf());
}

}  // namespace
}  // namespace game::test
