/*
 * Builds object trees from JSON templates and from live objects, and checks the result down to
 * fields, references and hook calls. SetDataDir indexes the template files under a directory for a
 * world; Instantiate and InstantiateAt then look a template up by name or TemplateRef, make the
 * tree, bind its inner references and wake it before they return, while Start waits for the next
 * Step(). A missing template gives null and a warning, bad data throws DataError, and a parent
 * from another world throws std::logic_error. After either exception no object may remain.
 */
#include "engine/data/templates.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/data/data_error.h"
#include "tests/engine/data/test_types.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

// The root refers to "top" before that child appears in the file, so references can be bound only
// after the child exists. Top carries two components that fit a Ref<Relay>, and their volumes tell
// them apart: 1 for the plain Relay listed first, 2 for the LoudRelay. The root names the second
// by type, while Off gives no type. Off is an inactive object and Disabled has a component
// switched off, two states that the hook test keeps apart.
constexpr const char* kTower = R"({
  "name": "Tower", "id": "base", "tag": "Signal", "layer": "Props",
  "components": [
    {"type": "Test.Beacon", "fields": {
      "strength": 3, "mood": "Angry",
      "target": {"object": "top"},
      "anchor": {"object": "top"},
      "partner": {"component": "top", "type": "Test.Sub.LoudRelay"},
      "watched": [{"object": "top"}, {"object": "base"}],
      "spawns": {"template": "Tower"}}}
  ],
  "children": [
    {"name": "Top", "id": "top", "position": [0, 10, 0], "scale": [2, 2, 2],
     "components": [{"type": "Test.Relay", "fields": {"volume": 1}},
                    {"type": "Test.Sub.LoudRelay",
                     "fields": {"volume": 2, "boost": 4, "back": {"object": "base"}}}]},
    {"name": "Off", "active": false, "components": [{"type": "Test.Beacon",
                     "fields": {"partner": {"component": "top"}}}]},
    {"name": "Disabled", "components": [{"type": "Test.Beacon", "enabled": false}]}
  ]
})";

class TemplatesTest : public WorldFixture {
 protected:
  void SetUp() override {
    // The template asks for its layer by name, so the world must know "Props" before anything is
    // instantiated; an unknown layer name is an error.
    Layers::Set(world(), 12, "Props");
    dir.Write("templates/city/Tower.json", kTower);
  }
  void TearDown() override {}

  GameObject& Instantiate(const std::string& name, const Vec3& position = Vec3::zero,
                          const Quat& rotation = Quat::identity) {
    // Indexing again on each call lets a test write a template file and use it at once, as
    // InstantiateError does with Bad.json.
    Templates::SetDataDir(world(), dir.path());
    GameObject* made = Templates::Instantiate(world(), name, position, rotation);
    if (!made) throw std::runtime_error("no template " + name);
    return *made;
  }

  // The one-line error of instantiating a template with this text; nothing may be left behind.
  std::string InstantiateError(const std::string& text) {
    dir.Write("templates/Bad.json", text);
    // Counted before the attempt and compared afterwards, whether it threw or not. The cases of
    // one test share a world, so taking the count anew each time pins a leftover object on the
    // text that caused it.
    const int before = world().objectCount();
    std::string error = "(no error)";
    try {
      Instantiate("Bad");
    } catch (const DataError& e) {
      error = e.what();
    }
    EXPECT_EQ(world().objectCount(), before) << "a half-built tree was left for " << text;
    return error;
  }

  TempDataDir dir;
};

TEST_F(TemplatesTest, BuildsTheTreeWithFieldsAndInternalReferences) {
  GameObject& tower = Instantiate("Tower", {1, 2, 3}, Quat::Euler(0, 90, 0));
  EXPECT_EQ(tower.name(), "Tower");
  EXPECT_EQ(tower.tag(), "Signal");
  EXPECT_EQ(tower.layer(), 12);
  EXPECT_EQ(tower.transform().position(), (Vec3{1, 2, 3}));
  Transform* top = tower.transform().Find("Top");
  ASSERT_NE(top, nullptr);
  // Top sits 10 above the root, on the axis of the 90 degree turn, so only the root's position is
  // added: 2 + 10 gives y = 12, with x and z unchanged.
  EXPECT_EQ(top->position(), (Vec3{1, 12, 3}));
  EXPECT_EQ(top->localScale(), (Vec3{2, 2, 2}));

  auto* beacon = tower.GetComponent<Beacon>();
  auto* loud = top->gameObject().GetComponent<LoudRelay>();
  ASSERT_NE(beacon, nullptr);
  ASSERT_NE(loud, nullptr);
  EXPECT_EQ(beacon->strength, 3);
  EXPECT_EQ(beacon->mood, Mood::Angry);
  EXPECT_EQ(beacon->target.Get(), &top->gameObject());
  EXPECT_EQ(beacon->anchor.Get(), top);
  EXPECT_EQ(beacon->partner.Get(), loud);
  ASSERT_EQ(beacon->watched.size(), 2u);
  EXPECT_EQ(beacon->watched[0].Get(), &top->gameObject());
  EXPECT_EQ(beacon->watched[1].Get(), &tower);
  EXPECT_EQ(beacon->spawns.name(), "Tower");
  EXPECT_EQ(loud->volume, 2.0f);
  EXPECT_EQ(loud->boost, 4);  // own field after the inherited ones
  EXPECT_EQ(loud->back.Get(), &tower);
  // Without a type the first component that fits the field is taken.
  auto* off = tower.transform().Find("Off")->gameObject().GetComponent<Beacon>();
  ASSERT_NE(off->partner.Get(), nullptr);
  // Volume 1 belongs to the plain Relay; the LoudRelay listed after it also fits the field and
  // would show 2.
  EXPECT_EQ(off->partner->volume, 1.0f);
}

TEST_F(TemplatesTest, AwakeAndOnEnableRunInsideInstantiateAndStartLater) {
  GameObject& tower = Instantiate("Tower");
  auto* beacon = tower.GetComponent<Beacon>();
  EXPECT_EQ(beacon->awakeCalls, 1);
  EXPECT_EQ(beacon->enableCalls, 1);
  EXPECT_EQ(beacon->startCalls, 0);
  EXPECT_TRUE(beacon->partnerSetAtAwake);  // references are bound before anything wakes
  auto* off = tower.transform().Find("Off")->gameObject().GetComponent<Beacon>();
  // A component on an inactive object is not woken, but a disabled component on an active object
  // is; what that one misses is OnEnable, and later Start.
  EXPECT_EQ(off->awakeCalls, 0);
  EXPECT_FALSE(off->gameObject().activeSelf());
  auto* disabled = tower.transform().Find("Disabled")->gameObject().GetComponent<Beacon>();
  EXPECT_FALSE(disabled->enabled());
  EXPECT_EQ(disabled->awakeCalls, 1);
  EXPECT_EQ(disabled->enableCalls, 0);
  Step();
  EXPECT_EQ(beacon->startCalls, 1);
  EXPECT_EQ(disabled->startCalls, 0);
}

TEST_F(TemplatesTest, EachInstanceReferencesItsOwnObjects) {
  GameObject& first = Instantiate("Tower");
  // Both trees come from the same file with the same ids, so an id has to be looked up within the
  // tree being built; a lookup across the world could return the first tower's Top.
  GameObject& second = Instantiate("Tower");
  auto* beacon = second.GetComponent<Beacon>();
  EXPECT_EQ(beacon->target.Get(), &second.transform().Find("Top")->gameObject());
  EXPECT_NE(beacon->target.Get(), &first.transform().Find("Top")->gameObject());
}

// An interface reference finds the component that implements it, and each clone's reference
// moves onto that clone's own component.
TEST_F(TemplatesTest, InterfaceReferencesBindToEachClonesOwnComponent) {
  // The Relay is listed first on B but does not implement ILoudSignal, so the search has to pass
  // over it and take the Beacon. The strength of 7 differs from the default of 1, which shows that
  // the Beacon's fields were read as well.
  dir.Write("templates/Pair.json", R"({
    "name": "Pair",
    "components": [{"type": "Test.Listener", "fields": {"signal": {"component": "b"}}}],
    "children": [{"name": "B", "id": "b", "components": [
        {"type": "Test.Relay"}, {"type": "Test.Beacon", "fields": {"strength": 7}}]}]})");
  GameObject& first = Instantiate("Pair");
  GameObject& second = Templates::Instantiate(first, Vec3::zero, Quat::identity);
  for (GameObject* pair : {&first, &second}) {
    const Listener* listener = pair->GetComponent<Listener>();
    ASSERT_NE(listener, nullptr);
    ASSERT_TRUE(listener->signal);
    EXPECT_EQ(listener->signal->Strength(), 7);
    EXPECT_EQ(listener->signal.component(),
              pair->transform().Find("B")->gameObject().GetComponent<Beacon>());
  }
  // Only the clone's B is destroyed. The clone's reference must turn false and the first pair's
  // must stay set, which could not hold if both pointed at one component.
  world().DestroyImmediate(second.transform().Find("B")->gameObject());
  EXPECT_FALSE(second.GetComponent<Listener>()->signal) << "its component went away";
  EXPECT_TRUE(first.GetComponent<Listener>()->signal);
}

TEST_F(TemplatesTest, UnderAParentTheTreeKeepsItsPlaceInTheWorld) {
  GameObject& holder = CreateObject("Holder");
  holder.transform().SetPosition({100, 0, 0});
  Templates::SetDataDir(world(), dir.path());
  // The position is meant in world space: with the holder at x = 100, a local reading would put
  // the tower at x = 101, while here its local x has to be -99.
  GameObject* tower = Templates::Instantiate(world(), Templates::Find(world(), "Tower"), {1, 0, 0},
                                             Quat::identity, &holder.transform());
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->transform().parent(), &holder.transform());
  EXPECT_EQ(tower->transform().position(), (Vec3{1, 0, 0}));
}

TEST_F(TemplatesTest, AMissingTemplateIsNullWithAWarning) {
  Templates::SetDataDir(world(), dir.path());
  LogCapture log;
  EXPECT_EQ(Templates::Instantiate(world(), "Towr", Vec3::zero, Quat::identity), nullptr);
  EXPECT_TRUE(log.Contains("object template \"Towr\" not found"));
  EXPECT_FALSE(Templates::Find(world(), "Towr"));
  // The name is the file's own, without its folder: templates/city/Tower.json is plain "Tower".
  // That is why two folders cannot both hold a Tower.json.
  EXPECT_EQ(Templates::Names(world()), (std::vector<std::string>{"Tower"}));
}

TEST_F(TemplatesTest, TwoTemplatesWithOneNameAreAnError) {
  dir.Write("templates/other/Tower.json", "{}");
  // Without a list for errors the clash throws; with one it is written there and the call returns.
  // The file under "other" is blamed because the one under "city" was indexed first.
  EXPECT_THROW(Templates::SetDataDir(world(), dir.path()), DataError);
  std::vector<std::string> errors;
  Templates::SetDataDir(world(), dir.path(), &errors);
  EXPECT_EQ(errors, (std::vector<std::string>{dir.Display("templates/other/Tower.json") +
                                              ": template \"Tower\" is already defined in " +
                                              dir.Display("templates/city/Tower.json")}));
}

TEST_F(TemplatesTest, BadTemplatesFailWithOneLineAndLeaveNothingBehind) {
  struct Case {
    const char* text;
    const char* error;
  };
  // A root without a name is called after its file, so most paths begin with "Bad", and children
  // follow after a slash. A component is given by its index when its type is unknown or it has an
  // unknown key, and by its type name otherwise. Within a list the item's index is added, as in
  // watched[1], where the null before it is accepted. The row that asks for Test.Marker is refused
  // although the object has one: partner is a Ref<Relay>, which a Marker does not fit.
  const Case cases[] = {
      {R"({"children": [{"name": "Child", "components": [{"type": "Test.Nope"}]}]})",
       "object \"Bad/Child\" component 0: unknown type \"Test.Nope\""},
      {R"({"components": [{"type": "Test.Beacon", "fields": {"target": {"object": "ghost"}}}]})",
       "object \"Bad\" component \"Test.Beacon\" field \"target\": no object with id \"ghost\" in "
       "this file"},
      {R"({"components": [{"type": "Test.Beacon", "fields": {"strength": "big"}}]})",
       "object \"Bad\" component \"Test.Beacon\" field \"strength\": expected an integer, got "
       "\"big\""},
      {R"({"components": [{"type": "Test.Beacon", "fields": {"strenght": 1}}]})",
       "object \"Bad\" component \"Test.Beacon\" field \"strenght\": no such field"},
      {R"({"components": [{"type": "Test.Beacon", "fields": {"partner": {"component": "m"}}}],
           "children": [{"name": "M", "id": "m", "components": [{"type": "Test.Marker"}]}]})",
       "object \"Bad\" component \"Test.Beacon\" field \"partner\": object \"M\" has no component "
       "of the field's type"},
      {R"({"components": [{"type": "Test.Listener", "fields": {"signal": {"component": "r"}}}],
           "children": [{"name": "R", "id": "r", "components": [{"type": "Test.Relay"}]}]})",
       "object \"Bad\" component \"Test.Listener\" field \"signal\": object \"R\" has no "
       "component implementing the field's interface"},
      {R"({"id": "m", "components": [{"type": "Test.Beacon", "fields":
            {"partner": {"component": "m", "type": "Test.Marker"}}}, {"type": "Test.Marker"}]})",
       "object \"Bad\" component \"Test.Beacon\" field \"partner\": object \"Bad\" has no "
       "component Test.Marker"},
      {R"({"components": [{"type": "Test.Beacon", "fields": {"watched": [null, {"object": 3}]}}]})",
       "object \"Bad\" component \"Test.Beacon\" field \"watched[1]\": expected {\"object\": "
       "\"id\"} or null, got {\"object\":3}"},
      {R"({"components": [{"type": "Test.Beacon", "fields": {"spawns": {"template": "Nope"}}}]})",
       "object \"Bad\" component \"Test.Beacon\" field \"spawns\": no object template named "
       "\"Nope\""},
      {R"({"components": [{"type": "Test.Beacon", "fields": {"gadget": {"asset": "Nope"}}}]})",
       "object \"Bad\" component \"Test.Beacon\" field \"gadget\": no settings asset named "
       "\"Nope\""},
      {R"({"components": [{"type": "Test.Gadget"}]})",
       "object \"Bad\" component \"Test.Gadget\": type Test.Gadget is not a component"},
      {R"({"components": [{"type": "Test.SignalBase"}]})",
       "object \"Bad\" component \"Test.SignalBase\": type Test.SignalBase is abstract"},
      {R"({"components": [{"type": "Test.Marker", "fields": {"x": 1}}]})",
       "object \"Bad\" component \"Test.Marker\" field \"x\": no such field"},
      {R"({"components": [{"type": "Test.Marker", "enable": false}]})",
       "object \"Bad\" component 0: unknown key \"enable\""},
      {R"({"components": {"type": "Test.Marker"}})",
       "object \"Bad\" field \"components\": expected an array, got {\"type\":\"Test.Marker\"}"},
      {R"({"layer": "Nope"})", "object \"Bad\" field \"layer\": unknown layer \"Nope\""},
      {R"({"positon": [0, 0, 0]})", "object \"Bad\": unknown key \"positon\""},
      {R"({"rotation": [0, 90]})",
       "object \"Bad\" field \"rotation\": expected an array of 3 numbers, got [0,90]"},
      {R"({"id": "a", "children": [{"name": "B", "id": "a"}]})",
       "object \"Bad/B\" field \"id\": id \"a\" is used twice"},
      {R"({"children": [{"name": "B", "children": [7]}]})",
       "object \"Bad/B\": expected an object node, got 7"},
      // An empty name must not make a child look like a root of the file.
      {R"({"name": "", "children": [{"name": "", "components": [{"type": "Test.Nope"}]}]})",
       "object \"/\" component 0: unknown type \"Test.Nope\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InstantiateError(c.text), dir.Display("templates/Bad.json") + ": " + c.error)
        << c.text;
  }
}

TEST_F(TemplatesTest, RunawayNestingFailsInsteadOfOverflowing) {
  std::string deep;
  // Each level opens an object and its array of children, so 300 of them with the innermost {}
  // nest 601 deep, well past 256.
  for (int i = 0; i < 300; ++i) deep += R"({"name": "n", "children": [)";
  deep += "{}";
  for (int i = 0; i < 300; ++i) deep += "]}";
  const std::string error = InstantiateError(deep);
  // Reading the file stops first: no data file may nest deeper than the bound for any JSON.
  EXPECT_EQ(
      error.rfind(dir.Display("templates/Bad.json") + ": nested more than 256 levels deep", 0), 0u)
      << error;
}

// Neither this class nor the next has a registration. Unlisted has no registered type to report,
// whereas Unregistered inherits what Beacon reports, so a copy made from that report would be a
// plain Beacon.
class Unlisted final : public Component {};
class Unregistered final : public Beacon {};

TEST_F(TemplatesTest, CloningCopiesFieldsAndMovesInnerReferencesOntoTheCopies) {
  GameObject& outside = CreateObject("Outside");
  GameObject& root = CreateObject("Root");
  GameObject& child = CreateObject("Child", &root);
  child.transform().SetLocalPosition({0, 5, 0});
  auto& beacon = root.AddComponent<Beacon>();
  auto& loud = child.AddComponent<LoudRelay>();
  beacon.strength = 9;
  beacon.target = &child;
  beacon.anchor = &child.transform();
  beacon.partner = &loud;
  // One reference leads out of the tree and one stays within it. The copy must keep the first and
  // move the second onto its own child, in the same order.
  beacon.watched = {&outside, &child};
  loud.volume = 3;
  loud.boost = 2;
  loud.back = &root;
  loud.SetEnabled(false);

  GameObject& copy = Templates::Instantiate(root, {10, 0, 0}, Quat::identity);
  ASSERT_NE(&copy, &root);
  Transform* copyChild = copy.transform().Find("Child");
  ASSERT_NE(copyChild, nullptr);
  // The given position replaces the root's alone; the child keeps its local offset, so (10, 0, 0)
  // and (0, 5, 0) give (10, 5, 0).
  EXPECT_EQ(copyChild->position(), (Vec3{10, 5, 0}));
  auto* copyBeacon = copy.GetComponent<Beacon>();
  auto* copyLoud = copyChild->gameObject().GetComponent<LoudRelay>();
  ASSERT_NE(copyBeacon, nullptr);
  ASSERT_NE(copyLoud, nullptr);
  EXPECT_EQ(copyBeacon->strength, 9);
  EXPECT_EQ(copyBeacon->target.Get(), &copyChild->gameObject());
  EXPECT_EQ(copyBeacon->anchor.Get(), copyChild);
  EXPECT_EQ(copyBeacon->partner.Get(), copyLoud);
  ASSERT_EQ(copyBeacon->watched.size(), 2u);
  EXPECT_EQ(copyBeacon->watched[0].Get(), &outside);
  EXPECT_EQ(copyBeacon->watched[1].Get(), &copyChild->gameObject());
  EXPECT_EQ(copyLoud->volume, 3.0f);
  EXPECT_EQ(copyLoud->boost, 2);
  EXPECT_EQ(copyLoud->back.Get(), &copy);
  EXPECT_FALSE(copyLoud->enabled());
  // Fields does not name the counters, so they are not copied: the copy starts at 0, and 1 means
  // that its own hook ran once.
  EXPECT_EQ(copyBeacon->awakeCalls, 1);
  EXPECT_EQ(copyBeacon->enableCalls, 1);
  EXPECT_EQ(copyBeacon->startCalls, 0);
  // The original is untouched.
  EXPECT_EQ(beacon.target.Get(), &child);
  EXPECT_EQ(loud.back.Get(), &root);
}

TEST_F(TemplatesTest, ACloneUnderItsOriginalCopiesOnlyTheOriginalChildren) {
  GameObject& root = CreateObject("Root");
  CreateObject("Child", &root);
  // The copy becomes a child of the very object being copied. Were the children read after it was
  // attached, the copy would find itself among them; instead the root ends with Child and the
  // copy, and the copy with one Child.
  GameObject& copy = Templates::Instantiate(root, Vec3::zero, Quat::identity, &root.transform());
  EXPECT_EQ(root.transform().childCount(), 2);
  EXPECT_EQ(copy.transform().childCount(), 1);
}

TEST_F(TemplatesTest, ComponentsWithoutTheirOwnRegistrationAreNotCopiedAndSaySo) {
  GameObject& root = CreateObject("Root");
  root.AddComponent<Unlisted>();
  root.AddComponent<Unregistered>();
  root.AddComponent<Marker>();
  LogCapture log;
  GameObject& copy = Templates::Instantiate(root, Vec3::zero, Quat::identity);
  EXPECT_EQ(copy.GetComponent<Unlisted>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Beacon>(), nullptr);
  EXPECT_NE(copy.GetComponent<Marker>(), nullptr);
  EXPECT_TRUE(log.Contains("cannot copy a component of an unregistered type on \"Root\""));
  EXPECT_TRUE(
      log.Contains("cannot copy a component on \"Root\": its class has no registration "
                   "of its own (it reports Test.Beacon)"));
}

// Bursts are authored facing a set way: placing one must not undo the turn its file gives it.
TEST_F(TemplatesTest, InstantiateAtKeepsTheFileRotationInTheWorldAlsoUnderATurnedParent) {
  dir.Write("templates/Fan.json", R"({"rotation": [0, 90, 0], "position": [7, 7, 7],
                                     "children": [{"name": "Blade", "position": [0, 0, 1]}]})");
  Templates::SetDataDir(world(), dir.path());
  const Quat fileTurn = Quat::Euler(0, 90, 0);
  // InstantiateAt takes no rotation: the position from the file, (7, 7, 7), gives way to the one
  // passed in, while the file's quarter turn stays.
  GameObject* fan = Templates::InstantiateAt(world(), "Fan", {1, 2, 3});
  ASSERT_NE(fan, nullptr);
  EXPECT_EQ(fan->transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(fan->transform().rotation(), fileTurn);
  const Vec3 blade = fan->transform().Find("Blade")->position();
  EXPECT_NEAR(blade.x, 2, 1e-4f);  // the child turns with the root: local +z is world +x
  EXPECT_NEAR(blade.z, 3, 1e-4f);

  GameObject& holder = CreateObject("Holder");
  // Under a turned parent the local rotation has to make up for the parent's, or the world
  // rotation would be the two combined.
  holder.transform().SetRotation(Quat::Euler(0, -45, 30));
  GameObject* held = Templates::InstantiateAt(world(), Templates::Find(world(), "Fan"), {0, 5, 0},
                                              &holder.transform());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->transform().parent(), &holder.transform());
  EXPECT_EQ(held->transform().rotation(), fileTurn);
  EXPECT_NEAR(held->transform().position().y, 5, 1e-4f);
}

TEST_F(TemplatesTest, InstantiateAtAMissingTemplateIsNullWithAWarning) {
  Templates::SetDataDir(world(), dir.path());
  LogCapture log;
  EXPECT_EQ(Templates::InstantiateAt(world(), "Fann", Vec3::zero), nullptr);
  // A default TemplateRef names nothing, so it has its own warning instead of a "not found" with
  // no name in it.
  EXPECT_EQ(Templates::InstantiateAt(world(), TemplateRef(), Vec3::zero), nullptr);
  EXPECT_TRUE(log.Contains("object template \"Fann\" not found"));
  EXPECT_TRUE(log.Contains("an empty template reference was instantiated"));
}

// Every call acts on the world it names, whatever another world holds: that world's index, and the
// tree made in that world.
TEST_F(TemplatesTest, EachWorldReadsItsOwnIndexAndGetsTheTreesMadeForIt) {
  dir.Write("templates/Crate.json", R"({"components": [{"type": "Test.Marker"}]})");
  Templates::SetDataDir(world(), dir.path());
  World other;  // with an empty data set of its own
  EXPECT_TRUE(Templates::Exists(world(), "Crate"));
  EXPECT_FALSE(Templates::Exists(other, "Crate"));
  EXPECT_FALSE(Templates::Find(other, "Crate"));
  EXPECT_TRUE(Templates::Names(other).empty());
  const int there = other.objectCount();
  LogCapture log;
  EXPECT_EQ(Templates::Instantiate(other, "Crate", Vec3::zero, Quat::identity), nullptr);
  EXPECT_TRUE(log.Contains("object template \"Crate\" not found"));

  GameObject* placed = Templates::Instantiate(world(), "Crate", {1, 2, 3}, Quat::identity);
  GameObject* turned =
      Templates::InstantiateAt(world(), Templates::Find(world(), "Crate"), {4, 5, 6});
  for (GameObject* made : {placed, turned}) {
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->world(), &world());
    EXPECT_NE(made->GetComponent<Marker>(), nullptr);
  }
  EXPECT_EQ(other.objectCount(), there);

  // Emptying one index leaves the other's.
  Templates::SetDataDir(other, dir.path());
  // The other world has read the same directory into its own data set by now, so a Reset that
  // reached beyond world() would show in the last check.
  Templates::Reset(world());
  EXPECT_FALSE(Templates::Exists(world(), "Crate"));
  EXPECT_TRUE(Templates::Exists(other, "Crate"));
}

TEST_F(TemplatesTest, ACopyIsMadeInItsOriginalsWorldWhicheverIsCurrent) {
  GameObject& root = CreateObject("Root");
  root.AddComponent<Marker>();
  // This world is created after the original's, so a copy placed in the newest world instead would
  // raise its count.
  World other;
  const int there = other.objectCount();
  GameObject& copy = Templates::Instantiate(root, Vec3::zero, Quat::identity);
  EXPECT_EQ(&copy.world(), &world());
  EXPECT_NE(copy.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(other.objectCount(), there);
}

// A tree goes into the world asked for; a parent elsewhere is the caller's mistake, and nothing
// may be made in either world for it.
TEST_F(TemplatesTest, AParentOfAnotherWorldIsRefusedAndNothingIsMade) {
  dir.Write("templates/Crate.json", R"({"components": [{"type": "Test.Marker"}]})");
  Templates::SetDataDir(world(), dir.path());
  GameObject& original = CreateObject("Original");
  // Sharing the data set rules out a missing template as the reason for the refusal and leaves the
  // parent as the one thing wrong.
  World other(world().sharedData());  // knows the same templates
  Transform* elsewhere = &other.CreateGameObject("Holder").transform();
  const TemplateRef crate = Templates::Find(world(), "Crate");
  // Placing by name, by reference and as a copy are all tried, since a check in one overload says
  // nothing about the others. The lambdas hold the locals by reference and run only in the loop
  // below, after the counts are taken.
  const struct {
    const char* call;
    std::function<void()> make;
  } cases[] = {
      {"by name",
       [&] { Templates::Instantiate(world(), "Crate", Vec3::zero, Quat::identity, elsewhere); }},
      {"by reference",
       [&] { Templates::Instantiate(world(), crate, Vec3::zero, Quat::identity, elsewhere); }},
      {"at, by name", [&] { Templates::InstantiateAt(world(), "Crate", Vec3::zero, elsewhere); }},
      {"at, by reference",
       [&] { Templates::InstantiateAt(world(), crate, Vec3::zero, elsewhere); }},
      {"a copy", [&] { Templates::Instantiate(original, Vec3::zero, Quat::identity, elsewhere); }},
  };
  // Original and Holder are already counted, so either number rising means that an object was made
  // despite the refusal.
  const int here = world().objectCount();
  const int there = other.objectCount();
  for (const auto& c : cases) {
    EXPECT_THROW(c.make(), std::logic_error) << c.call;
    EXPECT_EQ(world().objectCount(), here) << c.call;
    EXPECT_EQ(other.objectCount(), there) << c.call;
  }
}

}  // namespace
}  // namespace eng::test
