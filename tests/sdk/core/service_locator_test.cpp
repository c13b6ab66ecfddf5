/*
 * Checks how services are registered and found through three layers: ServiceManager, which maps a
 * type to a service; ServiceLocator, which puts such a map on a game object; and IAdService's
 * static calls, which use the world's global registry. A lookup starts at the nearest registry,
 * climbs the parents, then tries the scene's registry and last the global one. ServiceLocatorScene
 * and ServiceLocatorGlobal set up a registry for those two roles, and a second claimant is refused
 * with a log line. The global registry is made on first use if the world has none, so even a query
 * can create an object.
 */
#include "sdk/core/services/service_locator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "sdk/core/services/global_service.h"
#include "sdk/core/services/service_locator_global.h"
#include "sdk/core/services/service_locator_scene.h"
#include "tests/sdk/core/test_support.h"
#include "tests/support/world_fixture.h"

namespace quarlo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ServiceLocatorTest : public eng::test::WorldFixture {
 protected:
  std::vector<std::string> Errors() const {
    // The cast lets this const helper call the fixture's log().
    return LinesAt(const_cast<ServiceLocatorTest*>(this)->log(), eng::LogLevel::Error);
  }

  // A root object carrying a registry of that kind (ServiceLocator, ServiceLocatorScene, ...).
  template <class Registry>
  ServiceLocator& MakeRegistry(std::string name, eng::GameObject* parent = nullptr) {
    eng::GameObject& object = CreateObject(std::move(name), parent);
    // A ServiceLocator is itself the registry, while the other kinds are set-up components that
    // hand out theirs through Container().
    if constexpr (std::is_same_v<Registry, ServiceLocator>) {
      return object.AddComponent<ServiceLocator>();
    } else {
      return object.AddComponent<Registry>().Container();
    }
  }
};

TEST_F(ServiceLocatorTest, KeyIsTheRegistrationTypeNotTheServiceClass) {
  PlainAdService service;
  ServiceManager byInterface;
  // The template argument alone decides the key: the same object goes in under IAdService here and
  // under its own class below.
  byInterface.Register<IAdService>(&service);
  ServiceManager byClass;
  byClass.Register<PlainAdService>(&service);

  IAdService* asInterface = nullptr;
  // Starts non-null so that the failed lookup can be seen to clear it.
  PlainAdService* asClass = &service;
  EXPECT_TRUE(byInterface.TryGet(asInterface));
  EXPECT_EQ(asInterface, &service);
  EXPECT_FALSE(byInterface.TryGet(asClass));
  EXPECT_EQ(asClass, nullptr);

  EXPECT_FALSE(byClass.TryGet(asInterface));
  EXPECT_TRUE(byClass.TryGet(asClass));
  EXPECT_EQ(asClass, &service);
}

TEST_F(ServiceLocatorTest, FirstRegistrationWinsAndTheSecondIsLogged) {
  PlainAdService first;
  PlainAdService second;
  IAdService::Register(world(), &first);
  // The duplicate does not throw; it is logged and dropped, and the first service stays in place.
  IAdService::Register(world(), &second);

  EXPECT_THAT(Errors(), ElementsAre("ServiceManager.Register: Service of type Quarlo.IAdService "
                                    "already registered"));
  EXPECT_EQ(IAdService::Global(world()), &first);
  EXPECT_EQ(ServiceLocator::Global(world()).Get<IAdService>(), &first);
}

TEST_F(ServiceLocatorTest, NullServiceIsStoredAndCountsAsRegistered) {
  ServiceManager services;
  services.Register<IAdService>(nullptr);
  PlainAdService later;
  // The null entry already holds the key, so this service is refused and one error is logged.
  services.Register<IAdService>(&later);

  IAdService* found = &later;
  // Success means that the key is registered, not that the pointer is usable; callers still have
  // to check for null.
  EXPECT_TRUE(services.TryGet(found));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(Errors().size(), 1u);
}

// One row of the by-name registration table; the accepted flag selects which half of the test body
// runs.
struct RegisterByNameCase {
  const char* label;
  const char* typeName;
  bool nullService;
  bool accepted;
};

class RegisterByNameTest : public ServiceLocatorTest,
                           public ::testing::WithParamInterface<RegisterByNameCase> {};

TEST_P(RegisterByNameTest, ServiceMustBeOfTheType) {
  const RegisterByNameCase& c = GetParam();
  PlainAdService service;
  ServiceManager services;
  // Only the base pointer is passed, so a mismatch with the named type can be found only at run
  // time.
  eng::Object* given = c.nullService ? nullptr : &service;

  if (c.accepted) {
    services.Register(c.typeName, given);
    ASSERT_NE(services.Find(c.typeName), nullptr);
    EXPECT_EQ(services.Find(c.typeName)->Resolve(), &service);
    return;
  }
  // Caught by hand because both the message and the parameter name are checked.
  try {
    services.Register(c.typeName, given);
    ADD_FAILURE() << "no error";
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Type of service does not match type of service interface");
    EXPECT_EQ(e.paramName(), "service");
  }
  // A refused registration must leave no entry behind.
  EXPECT_EQ(services.Find(c.typeName), nullptr);
}

// The service passes for its interface and for its own class. Null is refused here, although the
// templated Register stores it, because a null object cannot be shown to match the named type.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterByNameTest,
    ::testing::Values(RegisterByNameCase{"Interface", "Quarlo.IAdService", false, true},
                      RegisterByNameCase{"OwnClass", "Tests.PlainAdService", false, true},
                      RegisterByNameCase{"OtherInterface", "Tests.ITracker", false, false},
                      RegisterByNameCase{"NullService", "Quarlo.IAdService", true, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ServiceLocatorTest, UnregisteredObjectIsNeverOfTheType) {
  UnregisteredObject object;
  ServiceManager services;
  EXPECT_THROW(services.Register("Quarlo.IAdService", &object), ArgumentError);
}

TEST_F(ServiceLocatorTest, MissingServiceErrorsNameTheFullType) {
  ServiceLocator& global = ServiceLocator::Global(world());
  // The three ways to ask for a missing service each have their own message: Get<T>() on a
  // locator, Get(out) on a locator, and Get<T>() on the manager inside it.
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { global.Get<IAdService>(); }, "Could not resolve type 'Quarlo.IAdService'."},
      {[&] {
         IAdService* out = nullptr;
         global.Get(out);
       },
       "ServiceLocator.Get: Service of type Quarlo.IAdService not registered"},
      {[&] { global.services().Get<IAdService>(); },
       "ServiceManager.Get: Service of type Quarlo.IAdService not registered"},
  };
  for (const auto& [call, message] : cases) {
    try {
      call();
      ADD_FAILURE() << "no error for: " << message;
    } catch (const ArgumentError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  PlainAdService stale;
  // Starts at a real object to show that a failed TryGet overwrites the old pointer with null.
  IAdService* out = &stale;
  EXPECT_FALSE(global.TryGet(out));
  EXPECT_EQ(out, nullptr);
}

TEST_F(ServiceLocatorTest, GlobalAccessToAMissingServiceLogsButExistDoesNot) {
  EXPECT_FALSE(IAdService::Exist(world()));
  EXPECT_THAT(Errors(), IsEmpty());

  // Reading a missing service this way gives null and logs, whereas the Exist call above stayed
  // silent.
  EXPECT_EQ(IAdService::Global(world()), nullptr);
  EXPECT_THAT(Errors(), ElementsAre("IAdService is null!"));

  PlainAdService service;
  IAdService::Register(world(), &service);
  EXPECT_TRUE(IAdService::Exist(world()));
  EXPECT_EQ(IAdService::Global(world()), &service);
  // Still the one error from the first read; the successful calls add none.
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ServiceLocatorTest, GlobalRegistryIsOneObjectThatSurvivesSceneLoads) {
  SetScenes({"first", "second"}, [](eng::World&, eng::Scene&, int) {});
  world().LoadScene(0);
  Step();

  ServiceLocator& global = ServiceLocator::Global(world());
  EXPECT_EQ(&ServiceLocator::Global(world()), &global);
  EXPECT_EQ(CountObjectsNamed(world(), "ServiceLocator [Global]"), 1);
  PlainAdService service;
  IAdService::Register(world(), &service);

  // The service was registered in the first scene, and both the registry and its entry must
  // outlast the switch.
  world().LoadScene(1);
  Step();
  EXPECT_EQ(&ServiceLocator::Global(world()), &global);
  EXPECT_EQ(CountObjectsNamed(world(), "ServiceLocator [Global]"), 1);
  EXPECT_EQ(IAdService::Global(world()), &service);
}

TEST_F(ServiceLocatorTest, DestroyedGlobalIsReplacedByAnEmptyOne) {
  PlainAdService service;
  IAdService::Register(world(), &service);
  world().DestroyImmediate(ServiceLocator::Global(world()).gameObject());

  // The old registrations go with the destroyed object. The query falls to a fresh, empty
  // registry, which is the one object counted below.
  EXPECT_FALSE(IAdService::Exist(world()));
  EXPECT_EQ(CountObjectsNamed(world(), "ServiceLocator [Global]"), 1);
}

TEST_F(ServiceLocatorTest, SceneGlobalBootstrapperIsUsedInsteadOfANewObject) {
  ServiceLocator& registry = MakeRegistry<ServiceLocatorGlobal>("Services");
  // The registry set up by the component already fills the global role, so no "ServiceLocator
  // [Global]" object is made.
  EXPECT_EQ(&ServiceLocator::Global(world()), &registry);
  EXPECT_EQ(CountObjectsNamed(world(), "ServiceLocator [Global]"), 0);
}

TEST_F(ServiceLocatorTest, SecondGlobalBootstrapperIsRefusedThenTakesOverWhenTheFirstGoes) {
  ServiceLocator& first = MakeRegistry<ServiceLocatorGlobal>("First");
  ServiceLocator& second = MakeRegistry<ServiceLocatorGlobal>("Second");
  EXPECT_THAT(Errors(), ElementsAre("ServiceLocator.ConfigureAsGlobal: Another ServiceLocator is "
                                    "already configured as global"));
  EXPECT_EQ(&ServiceLocator::Global(world()), &first);

  // The second registry was refused at set-up but still exists, so once the first is gone it is
  // picked up before a new object would be made.
  world().DestroyImmediate(first.gameObject());
  EXPECT_EQ(&ServiceLocator::Global(world()), &second);
  EXPECT_EQ(CountObjectsNamed(world(), "ServiceLocator [Global]"), 0);
}

// The place in the lookup chain where the service is registered, from the nearest to the farthest.
enum class Holder { Parent, Scene, Global };

class ChainTest : public ServiceLocatorTest, public ::testing::WithParamInterface<Holder> {};

// Runs the same hierarchy three times with the service in a different registry each time; the
// nearer registries are then empty and must be passed over.
TEST_P(ChainTest, LookupClimbsParentsThenTheSceneThenGlobal) {
  // The scene registry sits on a root object outside the parent chain, so it is reached through
  // the scene and not by climbing.
  ServiceLocator& scene = MakeRegistry<ServiceLocatorScene>("Scene");
  eng::GameObject& parentObject = CreateObject("Parent");
  ServiceLocator& parent = parentObject.AddComponent<ServiceLocator>();
  // This object has no registry, so the climb from the child has to step over it to reach the
  // parent.
  eng::GameObject& between = CreateObject("Between", &parentObject);
  ServiceLocator& child = MakeRegistry<ServiceLocator>("Child", &between);
  ServiceLocator& holder = GetParam() == Holder::Parent  ? parent
                           : GetParam() == Holder::Scene ? scene
                                                         : ServiceLocator::Global(world());
  PlainAdService service;
  holder.Register<IAdService>(&service);

  IAdService* found = nullptr;
  // Get(out) returns the registry that held the service, not the one that was asked.
  EXPECT_EQ(&child.Get(found), &holder);
  EXPECT_EQ(found, &service);
  EXPECT_EQ(child.Get<IAdService>(), &service);
  // A component on an object with its own registry is served by that one, even when it is empty.
  EXPECT_EQ(&ServiceLocator::For(child), &child);
  EXPECT_EQ(&ServiceLocator::ForSceneOf(child), &scene);
}

INSTANTIATE_TEST_SUITE_P(Holders, ChainTest,
                         ::testing::Values(Holder::Parent, Holder::Scene, Holder::Global));

TEST_F(ServiceLocatorTest, DestroyedAncestorRegistryCountsAsAbsent) {
  ServiceLocator& scene = MakeRegistry<ServiceLocatorScene>("Scene");
  eng::GameObject& parentObject = CreateObject("Parent");
  ServiceLocator& parent = parentObject.AddComponent<ServiceLocator>();
  ServiceLocator& child = MakeRegistry<ServiceLocator>("Child", &parentObject);
  PlainAdService inParent;
  PlainAdService inScene;
  parent.Register<IAdService>(&inParent);
  scene.Register<IAdService>(&inScene);

  // Only the component is destroyed. The parent object stays in the hierarchy, so the climb still
  // passes it but must go on to the scene's registry.
  world().DestroyImmediate(parent);
  EXPECT_EQ(child.Get<IAdService>(), &inScene);
}

TEST_F(ServiceLocatorTest, ComponentWithoutRegistryIsServedByItsScene) {
  ServiceLocator& scene = MakeRegistry<ServiceLocatorScene>("Scene");
  eng::GameObject& plain = CreateObject("Plain");
  auto& component = plain.AddComponent<AdServiceComponent>();
  EXPECT_EQ(&ServiceLocator::For(component), &scene);

  // With no registry on the object, above it or in the scene, the global one is all that remains.
  world().DestroyImmediate(scene.gameObject());
  EXPECT_EQ(&ServiceLocator::For(component), &ServiceLocator::Global(world()));
}

TEST_F(ServiceLocatorTest, SecondSceneRegistryIsRefusedAndLookupsFromEitherEnd) {
  ServiceLocator& first = MakeRegistry<ServiceLocatorScene>("First");
  ServiceLocator& second = MakeRegistry<ServiceLocatorScene>("Second");
  EXPECT_THAT(Errors(), ElementsAre("ServiceLocator.ConfigureForScene: Another ServiceLocator is "
                                    "already configured for this scene"));
  // Asking from the refused registry still leads to the one that holds the scene's role.
  EXPECT_EQ(&ServiceLocator::ForSceneOf(second), &first);
  PlainAdService service;
  IAdService::Register(world(), &service);

  for (ServiceLocator* registry : {&first, &second}) {
    // The service is registered globally, so both the accepted and the refused registry must pass
    // the lookup on.
    EXPECT_EQ(registry->Get<IAdService>(), &service);
    ITracker* missing = nullptr;
    // A type that no registry holds must end the lookup with false here and an exception below.
    EXPECT_FALSE(registry->TryGet(missing));
    EXPECT_THROW(registry->Get<ITracker>(), ArgumentError);
  }
}

TEST_F(ServiceLocatorTest, SceneRegistryUnderAnObjectRegistryEndsAMissedLookup) {
  eng::GameObject& outerObject = CreateObject("Outer");
  ServiceLocator& outer = outerObject.AddComponent<ServiceLocator>();
  // The scene registry hangs under an object registry, so climbing leads from it to the outer one,
  // while the outer one falls back to the scene. A missed lookup must end instead of circling
  // between the two.
  ServiceLocator& scene = MakeRegistry<ServiceLocatorScene>("Scene", &outerObject);
  PlainAdService service;
  IAdService::Register(world(), &service);

  for (ServiceLocator* registry : {&outer, &scene}) {
    ITracker* missing = nullptr;
    EXPECT_FALSE(registry->TryGet(missing));
    EXPECT_THROW(registry->Get<ITracker>(), ArgumentError);
  }
}

TEST_F(ServiceLocatorTest, DestroyedServiceReadsAsNullInsteadOfDangling) {
  eng::GameObject& object = CreateObject("Ads");
  auto& service = object.AddComponent<AdServiceComponent>();
  IAdService::Register(world(), &service);
  ASSERT_EQ(IAdService::Global(world()), &service);

  world().DestroyImmediate(object);
  IAdService* found = nullptr;
  // The entry outlives the destroyed component: the key still counts as registered, but the
  // service reads as null.
  EXPECT_TRUE(ServiceLocator::Global(world()).TryGet(found));
  EXPECT_EQ(found, nullptr);
  // The list keeps a null in the dead service's place instead of leaving it out.
  EXPECT_EQ(ServiceLocator::Global(world()).services().RegisteredServices(),
            std::vector<eng::Object*>{nullptr});
}

TEST_F(ServiceLocatorTest, BootstrapperBringsItsOwnRegistryAndRunsOnce) {
  eng::GameObject& object = CreateObject("Services");
  auto& bootstrapper = object.AddComponent<ServiceLocatorScene>();
  // The test added only the set-up component, so the registry found here was brought along by it.
  ServiceLocator* registry = object.GetComponent<ServiceLocator>();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(&bootstrapper.Container(), registry);

  // Set-up already ran when the component was added, so this call must do nothing.
  bootstrapper.BootstrapOnDemand();
  EXPECT_THAT(Errors(), IsEmpty());  // a second set-up would report a scene conflict
}

TEST_F(ServiceLocatorTest, EachWorldHasItsOwnGlobalRegistry) {
  PlainAdService service;
  IAdService::Register(world(), &service);
  ServiceLocator* first = &ServiceLocator::Global(world());
  {
    eng::World other;
    // The query also makes the other world's own global registry, since none exists there yet.
    EXPECT_FALSE(IAdService::Exist(other)) << "a service of another world";
    EXPECT_NE(&ServiceLocator::Global(other), first);
    PlainAdService own;
    IAdService::Register(other, &own);
    EXPECT_EQ(IAdService::Global(other), &own);
    EXPECT_EQ(IAdService::Global(world()), &service);
    EXPECT_EQ(&ServiceLocator::Global(world()), first);
  }
  // The other world has been destroyed by now, and this one's registration must be unaffected.
  EXPECT_EQ(IAdService::Global(world()), &service);
}

}  // namespace
}  // namespace quarlo::test
