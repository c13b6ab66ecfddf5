/*
 * Builds a small world in which a simulated finger can work two wheel buttons, while tests read
 * the effects from prefs, input, time manager, hub and recorded events. SetUp fills the save data
 * first, then makes the hero whose hub holds one state per gadget and skill, then the buttons, and
 * activates the HUD last, so the buttons wake with everything they refer to in place. The touch
 * driver advances the world through the fixture's own Step, so touches and explicit steps share
 * one clock.
 */
#include "tests/game/hud/hud_fixture.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_raycaster.h"
#include "engine/ui/pointer_event_bindings.h"
#include "game/player/damage/health.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"

namespace game::test {

namespace {

// Slot i sits 60 * i degrees counter-clockwise from the top of this circle: slot 0 at (1200, 900),
// slot 1 near (983, 775), slot 3 at (1200, 400). Neighbours are 250 apart and 120 wide, so a tap
// on one slot's centre cannot hit another.
constexpr eng::Vec2 kWheelCentre{1200, 650};
constexpr float kWheelRadius = 250;

eng::PointerBinding Binding(eng::PointerEventKind kind, eng::GameObject& target,
                            const std::string& operation, int arg = 0) {
  eng::PointerBinding b;
  b.event = kind;
  b.target = &target;
  b.operation = operation;
  b.intArg = arg;
  return b;
}

}  // namespace

HudFixture::HudFixture() : driver_(world(), [this] { Step(); }) {}

void HudFixture::SetUp() {
  // Has to come before the gadgets are made, because MakeGadget writes their levels into the same
  // store. It also drops a default slot left by an earlier test, so both buttons start on slot 1.
  eng::Prefs::DeleteAll(world());
  // At 0.1 s a frame, three frames of holding equal the hold time exactly and the fourth opens a
  // wheel.
  SetFrameDelta(0.1f);
  eng::GameObject& scene = CreateObject("scene");
  refs = &scene.AddComponent<SceneReferences>();
  save = &scene.AddComponent<UserData>();
  refs->userData = save;
  timeManager = &scene.AddComponent<TimeManager>();

  hud = &CreateObject("HUD");
  // Stays inactive while the widgets are added and wired; the buttons look up their stored slot on
  // activation, which must not happen half built.
  hud->SetActive(false);
  hud->AddComponent<eng::RectTransform>();
  hud->AddComponent<eng::Canvas>();
  hud->AddComponent<eng::CanvasRaycaster>();

  eng::GameObject& stickObject = Widget("Stick", kStick, {200, 200}, hud);
  stickObject.AddComponent<eng::Image>();
  stick = &stickObject.AddComponent<eng::VirtualJoystick>();
  input = &CreateObject("input").AddComponent<InputManager>();
  input->joystickMove = stick;

  for (int i = 0; i < 4; ++i) {
    MakeGadget(gadgets[i], "Gadget" + std::to_string(i), 4, 1);
    // Locked slots are filled too, so when a test sees slot 3 refused, the lock is the reason and
    // not an empty slot.
    save->equipedGadget[static_cast<std::size_t>(i)] = &gadgets[i];
  }
  save->gadgetSlotUnlocked = {true, true, true, false};
  for (int i = 0; i < 6; ++i) {
    skills[i].skillImg = "skill" + std::to_string(i);
    skills[i].coolDown = 5;
    save->equipedSkills[static_cast<std::size_t>(i)] = &skills[i];
  }
  save->skillSlotUnlocked = {true, true, true, false, true, false};

  BuildHero();
  BuildGadgetButton();
  BuildSpecialButton();
  hud->SetActive(true);
  Step();
}

void HudFixture::TearDown() { WorldFixture::TearDown(); }

void HudFixture::MakeGadget(Gadget& g, const std::string& name, float coolDown, int charges) {
  g.gadgetName = name;
  g.gadgetIcon = name + "Icon";
  // Replaces the whole list, so a test can call this again on a gadget already in use to change
  // its cooldown or charges. Level 1 is entry 0; the higher levels keep default values.
  g.levelConfigList.assign(Gadget::kMaxLevel, GadgetLevelConfig{});
  g.levelConfigList[0].cooldown = coolDown;
  g.levelConfigList[0].charges = charges;
  // Init comes last, after the level is stored under the gadget's name and the config is filled
  // in.
  eng::Prefs::SetInt(world(), name, 1);
  g.Init(world());
}

eng::GameObject& HudFixture::Widget(const std::string& name, eng::Vec2 centre, eng::Vec2 size,
                                    eng::GameObject* parent) {
  eng::GameObject& o = CreateObject(name, parent);
  eng::RectTransform& rect = o.AddComponent<eng::RectTransform>();
  // Both anchors sit on the parent's lower left corner, so positions count from there: {75, 75} is
  // the middle of a 150 x 150 button.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(centre);
  return o;
}

// The bindings hold the target object and a method name, not a component, so this can run before
// the button's component is added. The names are plain strings: renaming one of these methods in a
// button class means changing it here as well.
void HudFixture::BindButton(eng::GameObject& button) {
  auto& bindings = button.AddComponent<eng::PointerEventBindings>();
  using K = eng::PointerEventKind;
  bindings.bindings = {Binding(K::PointerDown, button, "OnPressed"),
                       Binding(K::Drag, button, "OnDrag"), Binding(K::EndDrag, button, "OnEndDrag"),
                       Binding(K::PointerUp, button, "OnRelease")};
}

// Zero degrees is up and angles grow counter-clockwise, hence the minus on x: from (1700, 200), 90
// degrees ends at (1500, 200) and 270 at (1900, 200). With the default length even that rightmost
// drag stays on the 1920 wide screen.
eng::Vec2 HudFixture::Toward(eng::Vec2 from, float degrees, float length) {
  const float r = degrees * eng::Mathf::Deg2Rad;
  return {from.x - std::sin(r) * length, from.y + std::cos(r) * length};
}

eng::Vec2 HudFixture::SlotCentre(const WheelSlot& slot) const {
  return slot.GetComponent<eng::RectTransform>()->ScreenCenter();
}

void HudFixture::BuildHero() {
  eng::GameObject& spawnerObject = CreateObject("spawner");
  spawnerObject.SetActive(false);  // no spawning: the hero is made here
  PlayerSpawner& spawner = spawnerObject.AddComponent<PlayerSpawner>();
  refs->playerSpawner = &spawner;
  eng::GameObject& hero = CreateObject("hero");
  hero.SetActive(false);
  hero.AddComponent<Health>();
  PlayerManager& manager = hero.AddComponent<PlayerManager>();
  manager.overrideHealth = 100;
  manager.SetEnabled(false);
  // Links by hand what spawning would otherwise provide: the registry leads to the spawner, the
  // spawner to this manager, and the hub sits on the same hero object.
  spawner.player = &manager;
  hub = &hero.AddComponent<CombatManager>();
  for (int i = 0; i < 4; ++i) {
    auto& s = CreateObject("gadgetState" + std::to_string(i), &hero).AddComponent<HudGadgetState>();
    // State i carries gadget i, so tests can compare the hub's chosen state with gadgetStates at
    // the slot's index. The skill states below follow the same rule.
    s.gadget = &gadgets[i];
    hub->gadgetStates.emplace_back(&s);
    gadgetStates.push_back(&s);
  }
  for (int i = 0; i < 6; ++i) {
    auto& s = CreateObject("skillState" + std::to_string(i), &hero).AddComponent<HudSkillState>();
    s.skill = &skills[i];
    hub->skills.emplace_back(&s);
    skillStates.push_back(&s);
  }
}

void HudFixture::BuildGadgetButton() {
  eng::GameObject& button = Widget("Gadget", kGadgetButton, {150, 150}, hud);
  button.SetActive(false);
  button.AddComponent<eng::Image>();
  BindButton(button);
  gadgetButton = &button.AddComponent<GadgetButtonUI>();
  gadgetButton->icon = &Widget("Icon", {75, 75}, {100, 100}, &button).AddComponent<eng::Image>();
  gadgetFill = &Widget("Fill", {75, 75}, {100, 100}, &button).AddComponent<eng::Image>();
  // The icon and the fill cover the button's centre, exactly where the driver presses. Taken out
  // of raycasts, neither image can be what the finger hits.
  gadgetFill->SetRaycastTarget(false);
  gadgetButton->icon->SetRaycastTarget(false);
  gadgetButton->fillEffect = gadgetFill;
  gadgetCooldown = &Widget("Cooldown", {75, 75}, {100, 40}, &button).AddComponent<eng::Text>();
  gadgetButton->cooldown = gadgetCooldown;
  gadgetName = &Widget("Name", {75, 75}, {100, 40}, &button).AddComponent<eng::Text>();
  gadgetButton->itemName = gadgetName;
  // The count needs a parent of its own: for a gadget with a single charge the button hides the
  // label's parent, which without this box would be the button itself.
  eng::GameObject& box = Widget("ChargesBox", {140, 140}, {40, 40}, &button);
  gadgetCharges = &Widget("Charges", {20, 20}, {40, 40}, &box).AddComponent<eng::Text>();
  gadgetButton->charges = gadgetCharges;
  gadgetArrow = &CreateObject("Arrow", &button).transform();
  gadgetButton->arrow = gadgetArrow;

  // With no size and its origin in the screen's corner, the wheel lets the slots below be placed
  // in screen coordinates.
  gadgetWheel = &Widget("GadgetWheel", {0, 0}, {0, 0}, hud);
  gadgetWheel->SetActive(false);
  gadgetButton->wheel = gadgetWheel;
  for (int i = 0; i < 4; ++i) {
    eng::GameObject& o = Widget("Slot" + std::to_string(i),
                                Toward(kWheelCentre, 60.0f * static_cast<float>(i), kWheelRadius),
                                {120, 120}, gadgetWheel);
    o.AddComponent<eng::Image>();
    auto& bindings = o.AddComponent<eng::PointerEventBindings>();
    // The click goes to the button, not to the slot, and carries the slot's index. That index,
    // boxID and the position in the slots list must agree, since all of them stand for the same
    // entry in the save data.
    bindings.bindings = {Binding(eng::PointerEventKind::PointerClick, button, "OnSlotSelected", i)};
    GadgetWheelSlot& slot = o.AddComponent<GadgetWheelSlot>();
    slot.boxID = i;
    slot.selectedSprite = "slotOn";
    slot.unselectedSprite = "slotOff";
    slot.icon = &Widget("Icon", {60, 60}, {80, 80}, &o).AddComponent<eng::Image>();
    slot.label = &Widget("Name", {60, 60}, {80, 40}, &o).AddComponent<eng::Text>();
    o.AddComponent<eng::CanvasGroup>();
    gadgetButton->slots.emplace_back(&slot);
    gadgetSlots.push_back(&slot);
  }
  // Listens before the button is activated, so an announcement made during start-up would be
  // recorded and upset the tests that count events.
  gadgetButton->onGadgetSelected.Add([this](Gadget* g) { gadgetEvents.push_back(g); });
  button.SetActive(true);
}

void HudFixture::BuildSpecialButton() {
  eng::GameObject& button = Widget("Special", kSpecialButton, {150, 150}, hud);
  button.SetActive(false);
  button.AddComponent<eng::Image>();
  BindButton(button);
  specialButton = &button.AddComponent<SpecialUI>();
  specialCooldown = &Widget("Cooldown", {75, 75}, {100, 40}, &button).AddComponent<eng::Text>();
  specialButton->cooldown = specialCooldown;
  specialName = &Widget("Name", {75, 75}, {100, 40}, &button).AddComponent<eng::Text>();
  specialButton->itemName = specialName;
  specialArrow = &CreateObject("Arrow", &button).transform();
  specialButton->arrow = specialArrow;
  skillWheel = &Widget("SkillWheel", {0, 0}, {0, 0}, hud);
  skillWheel->SetActive(false);
  specialButton->wheel = skillWheel;
  // Unlike the gadget slots, these get no sprites, icon, label or canvas group. The special button
  // likewise has no fill image, which is why its tests read targetFillAmount directly.
  for (int i = 0; i < 6; ++i) {
    eng::GameObject& o = Widget("Slot" + std::to_string(i),
                                Toward(kWheelCentre, 60.0f * static_cast<float>(i), kWheelRadius),
                                {120, 120}, skillWheel);
    o.AddComponent<eng::Image>();
    auto& bindings = o.AddComponent<eng::PointerEventBindings>();
    bindings.bindings = {Binding(eng::PointerEventKind::PointerClick, button, "OnSlotSelected", i)};
    SkillWheelSlot& slot = o.AddComponent<SkillWheelSlot>();
    slot.boxID = i;
    specialButton->slots.emplace_back(&slot);
    skillSlots.push_back(&slot);
  }
  specialButton->onSpecialSkillSelected.Add([this](Skill* s) { skillEvents.push_back(s); });
  button.SetActive(true);
}

// The touch itself takes a frame, so PressGadget(2) holds for three frames, 0.3 s at the default
// frame length, and PressGadget(3) is the shortest press that opens the wheel.
void HudFixture::PressGadget(int framesHeld) {
  driver().TouchDown(kGadgetButton);
  Step(framesHeld);
}

void HudFixture::PressSpecial(int framesHeld) {
  driver().TouchDown(kSpecialButton);
  Step(framesHeld);
}

}  // namespace game::test

SF_REGISTER(game::test::HudGadgetState, "Test.HudGadgetState", SF_BASES(game::PlayerStateBase));
SF_REGISTER(game::test::HudSkillState, "Test.HudSkillState", SF_BASES(game::PlayerStateBase));
