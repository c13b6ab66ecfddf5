/*
 * Pins down the exact text that ClassUtility writes for objects, collections and single values.
 * The sample types pass their fields to a visitor through a Fields template, and that order is the
 * order of the dump. A field marked kShowInDump is written in full, while the others keep at most
 * their last four characters. The tests compare whole strings, so tabs, quotes and line breaks are
 * part of what is checked. The registered types are declared first and registered between the two
 * namespace blocks, ahead of the tests that find them through a base or interface pointer.
 */
#include "sdk/core/reflection/class_utility.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "sdk/core/ads/e_ad_format.h"
#include "tests/sdk/core/test_support.h"
#include "tests/support/world_fixture.h"

namespace quarlo::test {

// The smallest type with a field of its own, used below as a member, a map value and a pointer
// target to show how nested values are opened.
struct Leaf {
  std::string label = "abc";
  template <class V>
  void Fields(V& v) {
    v("label", label, kShowInDump);
  }
};

// Holds one member for each kind of value that the dump formats differently.
struct Holder {
  std::string text = "abc";
  // A null pointer keeps its line and prints as null; it is not left out.
  const std::string* missing = nullptr;
  std::map<int, std::string> byId{{1, "x"}};
  std::map<std::string, Leaf> leaves{{"k", Leaf{"deep"}}};
  // Plain pointers that own nothing, so two entries can refer to the same Leaf.
  std::vector<Leaf*> shared;
  Leaf inner{"in"};
  bool on = true;
  EAdFormat format = EAdFormat::Banner;
  std::vector<int> numbers{1, 2};
  template <class V>
  void Fields(V& v) {
    v("text", text, kShowInDump);
    v("missing", missing, kShowInDump);
    v("byId", byId, kShowInDump);
    v("leaves", leaves, kShowInDump);
    v("shared", shared, kShowInDump);
    v("inner", inner, kShowInDump);
    v("on", on, kShowInDump);
    v("format", format, kShowInDump);
    v("numbers", numbers, kShowInDump);
  }
};

// Keys and ids, registered without the flag that lets a dump show them.
struct Credentials {
  std::string sdkKey = "abcdefgh12345678";
  // Shorter than the four characters a mask may show, so nothing of it appears, only the
  // asterisks.
  std::string shortId = "abc";
  int unitCount = 123456;
  // The list is masked as one piece of text, not entry by entry, so only its very end remains.
  std::vector<std::string> adUnits{"unit-0001", "unit-0002"};
  // Not marked for showing, yet printed as null, since there is no value to hide.
  const Leaf* none = nullptr;
  std::string placement = "RW_REVIVE";
  template <class V>
  void Fields(V& v) {
    v("sdkKey", sdkKey);
    v("shortId", shortId, eng::FieldFlag::Secret);
    v("unitCount", unitCount);
    v("adUnits", adUnits);
    v("none", none);
    v("placement", placement, kShowInDump);
  }
};

// A registered service component, opened by its dynamic type behind an interface pointer.
class DumpedService final : public FakeAdService<eng::Component> {
  SF_TYPE(DumpedService)
  template <class V>
  void Fields(V& v) {
    // Left unmarked, so only "7d6c", its last four characters, may appear.
    v("appToken", appToken);
    v("initialised", initialised, kShowInDump);
    v("peer", peer, kShowInDump);
  }
  std::string appToken = "token-9f8e7d6c";
  bool initialised = false;
  // A reference to the same type, which lets two services point at each other.
  eng::Ref<DumpedService> peer;
};

// Registered with an engine field list but no dump list of its own.
class UnlistedService final : public FakeAdService<eng::Object> {
  SF_TYPE(UnlistedService)
  template <class V>
  void Fields(V& v) {
    v("unitId", unitId);
  }
  std::string unitId = "ca-app-1234567890";
};

// Has no fields, so its dump is the type name alone.
class Marker final : public eng::Component {
  SF_TYPE(Marker)
};

// Refers to an engine object, an engine component and a game component, because the dump treats
// engine types and game types differently.
struct Pointing {
  eng::Ref<eng::GameObject> object;
  eng::Ref<eng::Transform> transform;
  eng::Ref<Marker> marker;
  template <class V>
  void Fields(V& v) {
    v("object", object, kShowInDump);
    v("transform", transform, kShowInDump);
    v("marker", marker, kShowInDump);
  }
};

}  // namespace quarlo::test

SF_REGISTER(quarlo::test::DumpedService, "Tests.DumpedService", SF_BASES(eng::Component),
            SF_INTERFACES(quarlo::IAdService));
// Ties the type's Fields template to the dump. UnlistedService has no such line, and one of the
// tests depends on that.
QUARLO_DUMP_FIELDS(quarlo::test::DumpedService);
SF_REGISTER(quarlo::test::UnlistedService, "Tests.UnlistedService", SF_BASES(),
            SF_INTERFACES(quarlo::IAdService));
SF_REGISTER(quarlo::test::Marker, "Tests.Marker", SF_BASES(eng::Component));

namespace quarlo::test {
namespace {

TEST(ClassUtilityTest, DumpOpensNestedValuesOnTheLinesBelow) {
  Leaf leaf;
  Holder holder;
  // Both entries point to one Leaf. The first is opened and the second is marked as circular,
  // although there is no real loop: an object already opened in this dump is not opened again.
  holder.shared = {&leaf, &leaf};

  EXPECT_EQ(ClassUtility::GetStringDebugData(holder),
            "text: \"abc\"\n"
            "missing: null\n"
            "byId: {\n"
            "\tkey: 1\n"
            "\tvalue: \"x\"\n"
            "}\n"
            "leaves: {\n"
            "\tkey: \"k\"\n"
            "\tvalue: \n"
            "\t\tlabel: \"deep\"\n"
            "}\n"
            "shared: [\n"
            "\t[0]: \n"
            "\t\tlabel: \"abc\"\n"
            "\t[1]: \n"
            "\t\tLeaf: <circular-reference>\n"
            "]\n"
            "inner: Leaf\n"
            "\tlabel: \"in\"\n"
            "on: True\n"
            "format: Banner\n"
            "numbers: [\n"
            "\t[0]: 1\n"
            "\t[1]: 2\n"
            "]");
}

TEST(ClassUtilityTest, FieldsNotMarkedSafeShowOnlyTheirLastFourCharacters) {
  // 123456 becomes ****3456. The list is first written as text ending in "unit-0002"], and the
  // last four characters of that are 02"]. A text field is masked inside its quotes, so sdkKey
  // keeps both of them.
  EXPECT_EQ(ClassUtility::GetStringDebugData(Credentials{}),
            "sdkKey: \"****5678\"\n"
            "shortId: \"****\"\n"
            "unitCount: ****3456\n"
            "adUnits: ****02\"]\n"
            "none: null\n"
            "placement: \"RW_REVIVE\"");
}

TEST(ClassUtilityTest, ObjectWithoutADumpListShowsItsFieldsMasked) {
  // Passed as a plain engine object, so the fields must be found from its real type. The mask here
  // runs over the text with its quotes, so the closing quote is one of the four characters kept:
  // 890".
  UnlistedService service;
  EXPECT_EQ(ClassUtility::GetStringDebugData(static_cast<const eng::Object*>(&service)),
            "unitId: ****890\"");
}

TEST(ClassUtilityTest, NothingAndSimpleTargets) {
  // The casts give the null pointers a type; a bare nullptr would not say which kind of target is
  // meant.
  EXPECT_EQ(ClassUtility::GetStringDebugData(static_cast<const eng::Object*>(nullptr)), "null");
  EXPECT_EQ(ClassUtility::GetStringDebugData(static_cast<const Leaf*>(nullptr)), "null");
  // A simple target has no field name to stand before it, so its type name is written there
  // instead.
  EXPECT_EQ(ClassUtility::GetStringDebugData(7), "int: 7");
  EXPECT_EQ(ClassUtility::GetStringDebugData(std::string("abc")), "string: \"abc\"");
}

TEST(ClassUtilityTest, FormatValueWritesCollectionsInline) {
  // The one-line form of the collections that a dump spreads over several lines; quotes and True
  // or False are written the same way in both.
  EXPECT_EQ(ClassUtility::FormatValue(std::vector<std::string>{"a", "b"}), "[\"a\", \"b\"]");
  EXPECT_EQ(ClassUtility::FormatValue(std::map<int, bool>{{1, true}, {2, false}}),
            "{1: True, 2: False}");
  EXPECT_EQ(ClassUtility::FormatValue(static_cast<const Leaf*>(nullptr)), "null");
  EXPECT_EQ(ClassUtility::FormatValue(0.25f), "0.25");
}

using ClassUtilityWorldTest = eng::test::WorldFixture;

TEST_F(ClassUtilityWorldTest, EngineObjectsPrintTheirTextFormGameComponentsAreOpened) {
  eng::GameObject& beacon = CreateObject("Beacon");
  Pointing pointing{&beacon, &beacon.transform(), &beacon.AddComponent<Marker>()};
  // Engine objects give their name and type and are not opened, while the game's own component is
  // opened and has nothing to list.
  EXPECT_EQ(ClassUtility::GetStringDebugData(pointing),
            "object: Beacon (eng::GameObject)\n"
            "transform: Beacon (eng::Transform)\n"
            "marker: Marker");

  // Destroying the object takes its transform and marker with it at once. The references then read
  // as null, so the dump must not touch the old objects.
  world().DestroyImmediate(beacon);
  EXPECT_EQ(ClassUtility::GetStringDebugData(pointing),
            "object: null\n"
            "transform: null\n"
            "marker: null");
}

TEST_F(ClassUtilityWorldTest, ServiceBehindAnInterfaceIsDumpedByItsOwnFieldList) {
  DumpedService& first = CreateObject("First").AddComponent<DumpedService>();
  DumpedService& second = CreateObject("Second").AddComponent<DumpedService>();
  first.peer = &second;
  second.peer = &first;
  // The static type is only the interface; the dump has to find the real class behind it to reach
  // the fields.
  const IAdService* service = &first;

  // The dump goes from first to second and back to first, one tab deeper each time. Meeting first
  // again ends the walk; without that mark it would never finish.
  EXPECT_EQ(ClassUtility::GetStringDebugData(service),
            "appToken: \"****7d6c\"\n"
            "initialised: False\n"
            "peer: DumpedService\n"
            "\tappToken: \"****7d6c\"\n"
            "\tinitialised: False\n"
            "\tpeer: DumpedService\n"
            "\t\tDumpedService: <circular-reference>");
}

}  // namespace
}  // namespace quarlo::test
