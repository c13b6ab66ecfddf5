/*
 * Checks how the implementers of an interface are found in the type registry, how one instance of
 * each is made, and how the scan is cached. The check classes stand for the different outcomes:
 * some can be made, some are dropped by the scan, and some are found but fail when they are made.
 * The registry is shared by the whole process while the cached scan belongs to a world, so a test
 * can start with an empty cache but cannot undo a registration.
 */
#include "sdk/core/reflection/interface_inheritor_finder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/register_type.h"
#include "engine/data/type_registry.h"
#include "tests/sdk/core/test_support.h"

namespace quarlo::test {

class ICheck {
 public:
  SF_INTERFACE("Tests.ICheck")
  virtual ~ICheck() = default;
  virtual std::string Name() const = 0;
};

class GoodCheck final : public eng::Object, public ICheck {
  SF_TYPE(GoodCheck)
  std::string Name() const override { return "good"; }
};

// Leaves Name without an override and so stays abstract. It is registered all the same, to give
// the scan something to leave out.
class AbstractCheck : public eng::Object, public ICheck {
  SF_TYPE(AbstractCheck)
};

class DerivedCheck final : public AbstractCheck {
  SF_TYPE(DerivedCheck)
  std::string Name() const override { return "derived"; }
};

// Declaring the int constructor removes the implicit default one, so there is no way to make this
// type without an argument.
class ArgumentCheck final : public eng::Object, public ICheck {
  SF_TYPE(ArgumentCheck)
  explicit ArgumentCheck(int) {}
  std::string Name() const override { return "argument"; }
};

// Has a default constructor, so the scan accepts it; the failure shows only when an instance is
// made.
class ThrowingCheck final : public eng::Object, public ICheck {
  SF_TYPE(ThrowingCheck)
  ThrowingCheck() { throw std::runtime_error("needs a service that is not there"); }
  std::string Name() const override { return "throwing"; }
};

// Found by the scan like any other implementer, but refused on creation because a component has to
// be made on an object.
class ComponentCheck final : public eng::Component, public ICheck {
  SF_TYPE(ComponentCheck)
  std::string Name() const override { return "component"; }
};

// Registered only by the caching test, after its first scan.
class ILateCheck {
 public:
  SF_INTERFACE("Tests.ILateCheck")
  virtual ~ILateCheck() = default;
};
class LateCheck final : public eng::Object, public ILateCheck {
  SF_TYPE(LateCheck)
};

}  // namespace quarlo::test

SF_REGISTER(quarlo::test::GoodCheck, "Tests.Checks.GoodCheck", SF_BASES(),
            SF_INTERFACES(quarlo::test::ICheck));
SF_REGISTER(quarlo::test::AbstractCheck, "Tests.Checks.AbstractCheck", SF_BASES(),
            SF_INTERFACES(quarlo::test::ICheck));
// The interface is not named here, so this type can be found only by following its base to ICheck.
SF_REGISTER(quarlo::test::DerivedCheck, "Tests.Checks.DerivedCheck",
            SF_BASES(quarlo::test::AbstractCheck));
SF_REGISTER(quarlo::test::ArgumentCheck, "Tests.Checks.ArgumentCheck", SF_BASES(),
            SF_INTERFACES(quarlo::test::ICheck));
SF_REGISTER(quarlo::test::ThrowingCheck, "Tests.Checks.ThrowingCheck", SF_BASES(),
            SF_INTERFACES(quarlo::test::ICheck));
SF_REGISTER(quarlo::test::ComponentCheck, "Tests.Checks.ComponentCheck", SF_BASES(eng::Component),
            SF_INTERFACES(quarlo::test::ICheck));

// Not SF_REGISTER: the caching test adds it to the registry itself.
const eng::TypeInfo& quarlo::test::LateCheck::StaticType() {
  // A function-local static is built once and lasts until the process ends, so each call returns
  // the same object and references to it stay valid during the tests.
  static const eng::TypeInfo info = eng::detail::MakeTypeInfo<LateCheck>(
      "Tests.Checks.LateCheck", SF_BASES(), SF_INTERFACES(quarlo::test::ILateCheck));
  return info;
}

namespace quarlo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> Names(const std::vector<const eng::TypeInfo*>& types) {
  std::vector<std::string> names;
  for (const eng::TypeInfo* t : types) names.push_back(t->fullName);
  return names;
}

TEST(InterfaceInheritorFinderTest, FindsConcreteImplementersOnly) {
  eng::World world;
  // Of the six registered types four come back, in order of their full names and not of
  // registration. The abstract one and the one that needs an argument are missing.
  EXPECT_THAT(Names(InterfaceInheritorFinder::FindAllInheritorsOf<ICheck>(world)),
              ElementsAre("Tests.Checks.ComponentCheck", "Tests.Checks.DerivedCheck",
                          "Tests.Checks.GoodCheck", "Tests.Checks.ThrowingCheck"));
}

TEST(InterfaceInheritorFinderTest, MakesOneOfEachThatCanBeMadeAndSaysWhyNotForTheRest) {
  eng::World world;
  eng::LogCapture log;
  std::vector<std::string> made;
  for (const auto& check :
       InterfaceInheritorFinder::CreateInstancesOfAllInheritors<ICheck>(world)) {
    made.push_back(check->Name());
  }
  // The component comes first in the scan and fails, yet the two after it are still made: one
  // failure does not end the run.
  EXPECT_THAT(made, ElementsAre("derived", "good"));
  EXPECT_THAT(LinesAt(log, eng::LogLevel::Warning),
              ElementsAre("Could not create instance of ComponentCheck: a component is made only "
                          "on its object",
                          "Could not create instance of ThrowingCheck: needs a service that is "
                          "not there"));
}

TEST(InterfaceInheritorFinderTest, TypeWithoutADefaultConstructorIsLeftOutSilently) {
  eng::LogCapture log;
  const eng::TypeInfo* type = eng::TypeRegistry::Find("Tests.Checks.ArgumentCheck");
  ASSERT_NE(type, nullptr);
  // Called directly because the scan would never hand over this type. The result is null with no
  // warning, unlike a constructor that throws.
  EXPECT_EQ(InterfaceInheritorFinder::CreateInstance<ICheck>(*type), nullptr);
  EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST(InterfaceInheritorFinderTest, ScanIsCachedAndCallersGetTheirOwnCopy) {
  eng::World world;  // the cache is the world's
  // The late type can join the registry only once in a process: a repeated run finds it there.
  const bool joined = eng::TypeRegistry::Find("Tests.Checks.LateCheck") != nullptr;
  // The number of implementers the first scan should see: 0 in a first run, 1 once the type has
  // joined.
  const std::size_t before = joined ? 1 : 0;
  InterfaceInheritorFinder::ClearCache(world);
  auto first = InterfaceInheritorFinder::FindAllInheritorsOf<ILateCheck>(world);
  EXPECT_EQ(first.size(), before);
  // Joins after the first scan, so the cached result does not contain it yet.
  if (!joined) eng::TypeRegistry::Add(LateCheck::StaticType());
  // Spoils the returned vector on purpose: if it were the cache's own, the next call would return
  // one entry more.
  first.push_back(nullptr);

  // In a first run this is still 0, which rules out both a new scan, which would find LateCheck,
  // and a shared vector, which would hold the null.
  EXPECT_EQ(InterfaceInheritorFinder::FindAllInheritorsOf<ILateCheck>(world).size(), before);
  // Only clearing makes the next call scan again and pick up the late type.
  InterfaceInheritorFinder::ClearCache(world);
  EXPECT_THAT(Names(InterfaceInheritorFinder::FindAllInheritorsOf<ILateCheck>(world)),
              ElementsAre("Tests.Checks.LateCheck"));
}

}  // namespace
}  // namespace quarlo::test
