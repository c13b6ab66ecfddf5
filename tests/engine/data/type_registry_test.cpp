/*
 * Checks the registry that describes types by full name and its counterpart for enums. The tests
 * look up entries that static registrations added before main ran, either by name through Find or
 * by C++ type through Of, and expect both routes to give the same object. Relations, abstractness,
 * hooks and creation are then read from that entry. The registry is shared by the whole process,
 * so the test that adds a duplicate depends on the first entry surviving.
 */
#include "engine/data/type_registry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/enum_registry.h"
#include "tests/engine/data/test_types.h"

namespace eng::test {
namespace {

// Keeps the order of the input, so comparing its result with a literal list also checks the order
// the registry returns.
std::vector<std::string> FullNames(const std::vector<const TypeInfo*>& types) {
  std::vector<std::string> out;
  for (const TypeInfo* t : types) out.push_back(t->fullName);
  return out;
}

// The engine's own bases and the types registered in this test's .cpp are all listed: the
// registrations survived static linking.
TEST(TypeRegistry, ListsEngineTypesAndTypesRegisteredInTheTest) {
  const auto names = FullNames(TypeRegistry::All());
  for (const char* expected :
       {"Eng.Asset", "Eng.Component", "Test.Beacon", "Test.Gadget", "Test.Marker", "Test.Relay",
        "Test.SignalBase", "Test.Skin", "Test.Sub.LoudBeacon", "Test.Sub.LoudRelay"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  }
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

// Lookup takes the exact full name: a trailing space or the bare short name finds nothing.
TEST(TypeRegistry, FindsByFullNameAndReportsNames) {
  const TypeInfo* beacon = TypeRegistry::Find("Test.Sub.LoudBeacon");
  ASSERT_NE(beacon, nullptr);
  // Compares addresses, so Find and Of must give one shared TypeInfo and not equal copies.
  EXPECT_EQ(beacon, &TypeRegistry::Of<LoudBeacon>());
  EXPECT_EQ(beacon->shortName, "LoudBeacon");
  EXPECT_EQ(TypeRegistry::Find("Test.Beacon "), nullptr);
  EXPECT_EQ(TypeRegistry::Find("Beacon"), nullptr);
}

TEST(TypeRegistry, ObjectsReportTheirOwnType) {
  LoudBeacon loud;
  // Read through a base reference, the type must still be that of the object itself, LoudBeacon.
  const Beacon& asBase = loud;
  EXPECT_EQ(asBase.Type(), &TypeRegistry::Of<LoudBeacon>());
}

TEST(TypeRegistry, IsAFollowsBasesAndInterfaces) {
  const TypeInfo& loud = TypeRegistry::Of<LoudBeacon>();
  struct Case {
    const char* name;
    bool expected;
  };
  // Test.SignalBase is false although it implements Test.ISignal as LoudBeacon does: sharing an
  // interface does not make one type a base of the other.
  const Case cases[] = {
      {"Test.Sub.LoudBeacon", true}, {"Test.Beacon", true},  {"Eng.Component", true},
      {"Test.ILoudSignal", true},    {"Test.ISignal", true}, {"Eng.Asset", false},
      {"Test.SignalBase", false},    {"Test.Marker", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TypeRegistry::IsA(loud, c.name), c.expected) << c.name;
  EXPECT_TRUE(loud.IsA(TypeRegistry::Of<Beacon>()));
  EXPECT_FALSE(TypeRegistry::Of<Beacon>().IsA(loud));
}

// A type is not listed under its own name, as Eng.Asset shows, but abstract ones such as
// Test.SignalBase are. An unknown name gives an empty list.
TEST(TypeRegistry, ImplementingListsDerivedTypesInNameOrder) {
  EXPECT_EQ(FullNames(TypeRegistry::Implementing("Test.ISignal")),
            (std::vector<std::string>{"Test.Beacon", "Test.SignalBase", "Test.Sub.LoudBeacon"}));
  EXPECT_EQ(FullNames(TypeRegistry::Implementing("Test.ILoudSignal")),
            (std::vector<std::string>{"Test.Beacon", "Test.Sub.LoudBeacon"}));
  EXPECT_EQ(FullNames(TypeRegistry::Implementing("Eng.Asset")),
            (std::vector<std::string>{"Test.Gadget", "Test.Skin"}));
  EXPECT_TRUE(TypeRegistry::Implementing("Test.Nothing").empty());
  EXPECT_EQ(InterfaceName<ILoudSignal>(), "Test.ILoudSignal");
}

TEST(TypeRegistry, AbstractTypesAreListedButCannotBeCreated) {
  EXPECT_TRUE(TypeRegistry::Of<SignalBase>().IsAbstract());
  EXPECT_TRUE(TypeRegistry::Find("Eng.Component")->IsAbstract());
  EXPECT_TRUE(TypeRegistry::Find("Eng.Asset")->IsAbstract());
  const TypeInfo& marker = TypeRegistry::Of<Marker>();
  // Must hold before create is called below.
  ASSERT_FALSE(marker.IsAbstract());
  std::unique_ptr<Object> made = marker.create();
  // The cast also gives null for a null pointer, so this fails both when nothing was made and when
  // the wrong type was.
  EXPECT_NE(dynamic_cast<Marker*>(made.get()), nullptr);
}

TEST(TypeRegistry, ComponentsCarryTheHooksTheyOverride) {
  const HookMask beacon = TypeRegistry::Of<Beacon>().hooks;
  EXPECT_TRUE(beacon.Has(Hook::Awake));
  EXPECT_TRUE(beacon.Has(Hook::OnEnable));
  EXPECT_TRUE(beacon.Has(Hook::Start));
  EXPECT_FALSE(beacon.Has(Hook::Update));
  EXPECT_EQ(TypeRegistry::Of<Marker>().hooks, HookMask());
  // A derived type's mask includes hooks overridden by its base.
  EXPECT_EQ(TypeRegistry::Of<LoudBeacon>().hooks, beacon);
}

TEST(TypeRegistry, ASecondTypeWithATakenNameIsRefusedWithAnError) {
  // Has to exist before Add so that it catches the error.
  LogCapture log;
  TypeInfo impostor;
  impostor.fullName = "Test.Beacon";
  TypeRegistry::Add(impostor);
  EXPECT_EQ(TypeRegistry::Find("Test.Beacon"), &TypeRegistry::Of<Beacon>());
  EXPECT_TRUE(log.Contains("type Test.Beacon is registered twice"));
}

TEST(EnumRegistry, MapsNamesAndValuesBothWays) {
  const EnumInfo* mood = EnumRegistry::Of<Mood>();
  ASSERT_NE(mood, nullptr);
  EXPECT_EQ(mood, EnumRegistry::Find("Test.Mood"));
  // Values need not be consecutive: 1 and 7 have names while 2 has none. Names match by exact
  // case, a missing name gives nullopt, and a missing value gives a null pointer.
  EXPECT_EQ(mood->ValueOf("Sleepy"), 7);
  EXPECT_EQ(mood->ValueOf("sleepy"), std::nullopt);
  ASSERT_NE(mood->NameOf(1), nullptr);
  EXPECT_EQ(*mood->NameOf(1), "Angry");
  EXPECT_EQ(mood->NameOf(2), nullptr);
  EXPECT_EQ(mood->NameList(), "Calm, Angry, Sleepy");
}

}  // namespace
}  // namespace eng::test
