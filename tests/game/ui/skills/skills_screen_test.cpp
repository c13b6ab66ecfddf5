// The skills page, built from the shipped page: what the detail box shows for locked, owned and
// equipped skills of each kind, the equip button's wheel inside the page and in the preview
// panel a reward opens, the back key's random turn, the skill cards' new badges, and the offer
// on the completion panel sharing the box's clip and paid unlock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/assets.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/circular_list.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"
#include "game/foundation/assets/skill.h"
#include "game/foundation/items/unlock_items.h"
#include "game/ui/skills/skill_content_box.h"
#include "game/ui/skills/skill_info_box.h"
#include "game/ui/skills/skill_prop_tab.h"
#include "game/ui/wheels/skill_wheel_manager.h"
#include "tests/game/ui/menu/menu_fixture.h"
#include "tests/game/ui/shipped/game_scene_parts.h"

namespace game::test {

namespace {

using eng::Prefs;

// Holds the shipped skills page with its box and list, plus the equip wheel, which is a panel of
// its own and is wired to the tab by hand. Tests either drive the list through the tab or put a
// skill straight into the box with Show.
class SkillsScreenTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    PlayClipsAndLogAnalytics();
    page = &Panel("SkillTab");
    tab = page->GetComponent<SkillPropTab>();
    box = Child(*page, "Info").GetComponent<SkillInfoBox>();
    list = Child(*page, "List").GetComponent<eng::CircularList>();
    wheel = Panel("SkillEquipWheel").GetComponent<SkillWheelManager>();
    tab->wheel = wheel;
    // Tests write and read slots 0 to 5 by index, so the vector needs its six entries before any
    // of them runs.
    user->equipedSkills.assign(6, nullptr);
  }
  // Tests compare skills by address, so they count on a name loading the same asset object each
  // time. Changes made through this reference therefore carry over to later uses of that skill.
  Skill& S(const std::string& name) { return *eng::Assets::Load<Skill>(world(), name); }
  void Open() {
    tab->OpenTab();
    Step();
  }
  // Hides the fixture's two-argument version, so checks on another panel have to write
  // MenuFixture::Shown in full.
  bool Shown(const std::string& path) { return MenuFixture::Shown(*page, path); }
  // One frame with Esc pressed or released where the window feeds keys.
  void Key(void (eng::InputState::*change)(eng::Key)) {
    // The key change is injected by wrapping the world's event hook for one frame. The earlier
    // hook still runs first and is put back afterwards, so later frames do not repeat the key.
    const std::function<void(eng::World&)> previous = world().pollEvents;
    world().pollEvents = [previous, change](eng::World& w) {
      // The hook may be unset, and calling an empty std::function throws.
      if (previous) previous(w);
      (w.input().*change)(eng::Key::Escape);
    };
    Step();
    world().pollEvents = previous;
  }
  // Sets the box directly and bypasses the list, so the skill shown need not be the one on the
  // focused card.
  void Show(Skill& skill) {
    box->skillData = &skill;
    box->LoadSkillData();
    Step();
  }

  eng::GameObject* page = nullptr;
  SkillPropTab* tab = nullptr;
  SkillInfoBox* box = nullptr;
  eng::CircularList* list = nullptr;
  SkillWheelManager* wheel = nullptr;
};

// Each row sets up ownership, prerequisites and slots from scratch, then expects exactly one of
// the four standings (locked, buy, unlocked, equip) to show. An owned combat skill ends at
// unlocked, while an owned special goes on to equip.
TEST_F(SkillsScreenTest, TheDetailBoxShowsTheSkillsStandingAndItsEquippedSlots) {
  struct Case {
    const char* what;
    std::string skill;
    std::vector<std::string> owned;
    std::vector<std::string> extraPrerequisites;
    std::vector<int> equippedIn;
    // expected
    bool locked, buy, unlocked, equip;
    std::string background;
  };
  const std::vector<Case> cases = {
      {"locked, no prerequisites",
       "SkillSlingshot",
       {},
       {},
       {},  //
       false,
       true,
       false,
       false,
       "panel rarity rare"},
      {"locked behind a missing prerequisite",
       "SkillWaterSkate",
       {},
       {},
       {},  //
       true,
       false,
       false,
       false,
       "panel rarity rare"},
      {"prerequisite owned, not yet unlocked",
       "SkillWaterSkate",
       {"SkillSlingshot"},
       {},
       {},  //
       false,
       true,
       false,
       false,
       "panel rarity rare"},
      {"two prerequisites, one owned",
       "SkillCounter",
       {"SkillComboPlus"},
       {"SkillSlingshot"},
       {},
       true,
       false,
       false,
       false,
       "panel rarity legendary"},
      {"owned combat skill",
       "SkillComboPlus",
       {"SkillComboPlus"},
       {},
       {},  //
       false,
       false,
       true,
       false,
       "panel rarity legendary"},
      {"owned special, not equipped",
       "SkillWebSlam",
       {"SkillWebSlam"},
       {},
       {},  //
       false,
       false,
       false,
       true,
       "panel rarity epic"},
      {"owned special in slots 1 and 4",
       "SkillWebSlam",
       {"SkillWebSlam"},
       {},
       {1, 4},  //
       false,
       false,
       false,
       true,
       "panel rarity epic"},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Skill& skill = S(c.skill);
    // The prerequisites belong to the shared asset, so they are copied here and put back at the
    // end of the row. Otherwise an added one would stay on the skill for whatever loads it next.
    const std::vector<Skill*> required = skill.requiredSkills;
    // In the two-prerequisites row SkillSlingshot is added to SkillCounter while just
    // SkillComboPlus is owned, so one owned prerequisite out of two must still leave it locked.
    for (const std::string& name : c.extraPrerequisites) skill.requiredSkills.push_back(&S(name));
    user->unlockedSkills.clear();
    for (const std::string& name : c.owned) user->UnlockSkill(S(name), true);
    user->equipedSkills.assign(6, nullptr);
    for (int slot : c.equippedIn) user->equipedSkills[static_cast<std::size_t>(slot)] = &skill;
    Show(skill);

    EXPECT_EQ(Shown("Info/Locked"), c.locked);
    EXPECT_EQ(Shown("Info/Unlock"), c.buy);
    EXPECT_EQ(Shown("Info/Unlocked"), c.unlocked);
    EXPECT_EQ(Shown("Info/Equip"), c.equip);
    EXPECT_EQ(TextOf(*page, "Info/Name"), skill.skillName);
    EXPECT_EQ(TextOf(*page, "Info/Des"), skill.skillDescription);
    EXPECT_EQ(Child(*page, "Info").GetComponent<eng::Image>()->sprite(), c.background);
    // The slot marks sit under Info/Equip, so they can show only while that part does.
    if (c.equip) {
      for (int slot = 0; slot < 6; ++slot) {
        // For slots {1, 4} the marks 1 and 4 must be lit and 0, 2, 3 and 5 dark; with an empty
        // list all six must be dark.
        const bool lit =
            std::find(c.equippedIn.begin(), c.equippedIn.end(), slot) != c.equippedIn.end();
        EXPECT_EQ(Shown("Info/Equip/Wheel/Slot" + std::to_string(slot)), lit) << "slot " << slot;
      }
    }
    eng::VideoPlayer* player = Child(*page, "Info/InfoClip").GetComponent<eng::VideoPlayer>();
    EXPECT_EQ(player->clip(), skill.desClip);
    EXPECT_TRUE(player->isPlaying());
    skill.requiredSkills = required;
  }
}

// Runs the purchase through the button where it is offered and by a direct call where it is not,
// then checks the same three side effects in both cases: the tutorial flag, the pending rating
// prompt and the analytics event.
TEST_F(SkillsScreenTest, ThePaidUnlockNeedsThePrerequisitesAndCountsAsAMenuPurchase) {
  struct Case {
    const char* what;
    std::string skill;
    std::vector<std::string> owned;
    bool granted;
  };
  const std::vector<Case> cases = {
      {"no prerequisites", "SkillSlingshot", {}, true},
      {"prerequisite missing", "SkillWaterSkate", {}, false},
      {"prerequisite owned", "SkillWaterSkate", {"SkillSlingshot"}, true},
      {"already owned", "SkillSlingshot", {"SkillSlingshot"}, false},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user->unlockedSkills.clear();
    for (const std::string& name : c.owned) user->UnlockSkill(S(name), true);
    // The flag and the rating prompt are reset in each row, or a granted purchase would leave them
    // set and spoil the refused row after it.
    Prefs::SetInt(world(), "BuySkillMenuTut", 0);
    shell->SetShowRatePending(false);
    // The event count keeps growing over the rows, so the checks below use the difference from
    // this value.
    const int reports = EventCount("hero_menu");
    Show(S(c.skill));
    // The button is offered exactly when the unlock would be granted; a call without it (a
    // refusal) must change nothing either.
    EXPECT_EQ(Shown("Info/Unlock"), c.granted);
    if (c.granted) {
      Press(*page, "Info/Unlock/Button");
    } else {
      // UnlockSkill has to refuse by itself here; the hidden button alone would not prove that.
      box->UnlockSkill();
    }
    Step();
    EXPECT_EQ(Prefs::GetInt(world(), "BuySkillMenuTut", 0), c.granted ? 1 : 0);
    EXPECT_EQ(shell->showRatePending(), c.granted);
    EXPECT_EQ(EventCount("hero_menu") - reports, c.granted ? 1 : 0);
    if (c.granted) {
      EXPECT_TRUE(Shown("Info/Unlocked")) << "the box shows the new standing";
      EXPECT_FALSE(Shown("Info/Unlock"));
    }
  }
}

TEST_F(SkillsScreenTest, TheEquipButtonOnThePageOpensThePagesWheel) {
  user->UnlockSkill(S("SkillWebSlam"), true);
  Open();
  Show(S("SkillWebSlam"));
  Press(*page, "Info/Equip/Button");
  EXPECT_TRUE(wheel->gameObject().activeSelf());
  // Compared by address: the wheel must hold the very skill the box was showing, not just one with
  // the same name.
  EXPECT_EQ(wheel->skillDataToEquip, &S("SkillWebSlam"));
}

// A reward's preview opens the shell's panel over play, where the hero menu and its wheel are shut:
// the panel, as the game scene holds it, brings a wheel of its own, and an equip made there shows
// in the panel's box.
TEST_F(SkillsScreenTest, ThePreviewPanelOfTheSceneEquipsThroughItsOwnWheel) {
  Skill& slam = S("SkillWebSlam");
  user->UnlockSkill(slam, true);
  // Slots 0 to 2 are open, which includes slot 1, the one pressed below.
  user->skillSlotUnlocked = {true, true, true, false, false, false};
  eng::GameObject& panel = BuildGameSceneObject(world(), "preview", &canvas->transform());
  // Must be set before ItemPreview, because the preview is expected to open the panel the shell
  // refers to.
  shell->skillPreviewPanel = &panel;
  SkillItem item;
  item.skillData = &slam;
  item.ItemPreview(world());
  Step();
  ASSERT_TRUE(panel.activeSelf());
  EXPECT_EQ(TextOf(panel, "SkillInfoBox/Name"), "Web Slam");
  // Checked dark before the equip, so that finding it lit later shows the box was loaded again.
  EXPECT_FALSE(MenuFixture::Shown(panel, "SkillInfoBox/Equip/Wheel/Slot1"));

  Press(panel, "SkillInfoBox/Equip/Button");
  // Looked up under the panel, so this is a different object from the fixture's wheel, which
  // belongs to the page.
  eng::GameObject& own = Child(panel, "SkillEquipWheel");
  ASSERT_TRUE(own.activeInHierarchy());
  EXPECT_EQ(own.GetComponent<SkillWheelManager>()->skillDataToEquip, &slam);
  EXPECT_FALSE(wheel->gameObject().activeSelf()) << "the page's wheel stays shut";
  Press(own, "Wheel/Slot1");
  EXPECT_EQ(user->equipedSkills[1], &slam);
  // The stored value is the slot number. The default of -1 keeps a missing key apart from slot 0.
  EXPECT_EQ(Prefs::GetInt(world(), "SkillWebSlam_equiped", -1), 1);
  EXPECT_TRUE(MenuFixture::Shown(panel, "SkillInfoBox/Equip/Wheel/Slot1"))
      << "the box was reloaded";

  Press(panel, "SkillInfoBox/Close");
  EXPECT_FALSE(panel.activeSelf());
}

// The number drawn is the content id the list must turn to. Rows run on the same list, so each
// turn starts where the last one ended: 4, then 0, 5 and 2.
TEST_F(SkillsScreenTest, TheBackKeyTurnsTheListToADrawnSkill) {
  struct Case {
    int drawn;
    int focused;
  };
  Open();
  for (const Case& c : std::vector<Case>{{4, 4}, {0, 0}, {5, 5}, {2, 2}}) {
    SCOPED_TRACE(c.drawn);
    // Fixes the random draw before the key goes down, so the turn has a known target.
    world().random().ScriptInts({c.drawn});
    Key(&eng::InputState::KeyDown);
    // The release gets its own frame, so the next row's key down counts as a fresh press.
    Key(&eng::InputState::KeyUp);
    // The turn takes several frames. The limit of 300 keeps a list that never settles from hanging
    // the test; the focus checks then run on whatever it reached.
    for (int i = 0; i < 300 && !list->settled(); ++i) Step();
    EXPECT_EQ(list->FocusedContentID(), c.focused);
    auto* card = dynamic_cast<SkillContentBox*>(list->GetFocusingBox());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(box->skillData, card->skillData) << "the box follows the card in focus";
  }
}

// Two owned skills start out new, but just the first is brought into focus and then left. Its
// flag, its stored value and its badge must all clear, while the other skill stays new.
TEST_F(SkillsScreenTest, ANewSkillsBadgeEndsWhenItsCardLosesFocus) {
  Skill& first = S("SkillWebSlam");  // the first card
  Skill& second = S("SkillUltimateStrike");
  user->UnlockSkill(first, true);
  user->UnlockSkill(S("SkillSlingshot"), true);
  Open();
  // Kept across the turn below, so the later badge check looks at the same card after it has lost
  // focus.
  auto* card = dynamic_cast<SkillContentBox*>(list->GetFocusingBox());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->skillData, &first);
  EXPECT_TRUE(Child(card->gameObject(), "Badge/New").activeSelf());
  EXPECT_FALSE(Child(card->gameObject(), "Locked").activeSelf());
  EXPECT_TRUE(Child(card->gameObject(), "Done").activeSelf());
  // Content 1 is SkillUltimateStrike, as the last check confirms through the box.
  list->SelectContentID(1);
  for (int i = 0; i < 300 && !list->settled(); ++i) Step();
  Step();
  EXPECT_FALSE(first.isNew);
  // The default of -1 shows that a 0 was really written, since a missing key would not read as 0.
  EXPECT_EQ(Prefs::GetInt(world(), first.name() + "_isNew", -1), 0);
  EXPECT_FALSE(Child(card->gameObject(), "Badge/New").activeSelf());
  EXPECT_TRUE(S("SkillSlingshot").isNew) << "a card never in focus keeps its badge";
  EXPECT_EQ(box->skillData, &second);
}

}  // namespace
}  // namespace game::test
