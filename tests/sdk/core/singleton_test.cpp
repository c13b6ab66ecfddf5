/*
 * Checks that a game::Singleton subclass has one instance per world and that KeepAlive carries an
 * object across scene loads. Instance returns the copy already in the world, even one that has not
 * woken yet, and makes a new object only when there is none. A surplus copy destroys its own game
 * object, and a destroyed instance frees the slot. Counter's count tells a fresh instance, which
 * starts at 0, from an older one.
 */
#include "sdk/core/settings/singleton.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "sdk/core/settings/keep_alive.h"
#include "tests/sdk/core/test_support.h"
#include "tests/support/world_fixture.h"

namespace quarlo::test {

class Counter final : public game::Singleton<Counter> {
  SF_TYPE(Counter)
  int count = 0;
};

// Reads the singleton while it wakes, as scene components read others' instances.
class EarlyReader final : public eng::Component {
  SF_TYPE(EarlyReader)
  void Awake() override { seen = &Counter::Instance(world()); }
  // Stays null until Awake has run; the test compares it with the scene's own copy.
  Counter* seen = nullptr;
};

}  // namespace quarlo::test

SF_REGISTER(quarlo::test::Counter, "Tests.Counter", SF_BASES(eng::Component));
SF_REGISTER(quarlo::test::EarlyReader, "Tests.EarlyReader", SF_BASES(eng::Component));

namespace quarlo::test {
namespace {

using SingletonTest = eng::test::WorldFixture;

TEST_F(SingletonTest, SecondCopyDestroysItsOwnObject) {
  Counter& first = CreateObject("First").AddComponent<Counter>();
  CreateObject("Second").AddComponent<Counter>();
  // Gives the surplus copy's object time to go before the lookups by name.
  Step();

  EXPECT_EQ(&Counter::Instance(world()), &first);
  EXPECT_EQ(world().Find("Second"), nullptr);
  EXPECT_NE(world().Find("First"), nullptr);
}

TEST_F(SingletonTest, InstanceWithNoneMakesOneObjectNamedAfterTheClass) {
  SetScenes({"first", "second"}, [](eng::World&, eng::Scene&, int) {});
  world().LoadScene(0);
  Step();

  Counter& made = Counter::Instance(world());
  EXPECT_EQ(&Counter::Instance(world()), &made);
  // The object's name is the bare class name, without the "Tests." prefix of the registered type.
  EXPECT_EQ(made.gameObject().name(), "Counter");
  EXPECT_EQ(CountObjectsNamed(world(), "Counter"), 1);

  // Not kept across scene loads: the next read makes a fresh one.
  made.count = 5;
  world().LoadScene(1);
  Step();
  // A kept instance would still read 5; 0 shows that it was replaced.
  EXPECT_EQ(Counter::Instance(world()).count, 0);
  EXPECT_EQ(CountObjectsNamed(world(), "Counter"), 1);
}

TEST_F(SingletonTest, SceneCopyReadBeforeItWakesKeepsTheSlot) {
  SetScenes({"game"}, [](eng::World& w, eng::Scene&, int) {
    // The reader is created first, so it asks for the instance before the counter below has woken.
    // Were a new object made at that moment, the scene's copy would become the surplus one and
    // destroy itself.
    w.CreateGameObject("Reader").AddComponent<EarlyReader>();
    w.CreateGameObject("Scene Counter").AddComponent<Counter>();
  });
  world().LoadScene(0);
  Step(2);

  eng::GameObject* sceneObject = world().Find("Scene Counter");
  ASSERT_NE(sceneObject, nullptr) << "the scene's own copy destroyed itself";
  Counter* sceneCounter = sceneObject->GetComponent<Counter>();
  EXPECT_EQ(world().Find("Reader")->GetComponent<EarlyReader>()->seen, sceneCounter);
  EXPECT_EQ(&Counter::Instance(world()), sceneCounter);
  EXPECT_EQ(CountObjectsNamed(world(), "Counter"), 0);
}

TEST_F(SingletonTest, DestroyedInstanceFreesTheSlot) {
  eng::GameObject& object = CreateObject("First");
  object.AddComponent<Counter>().count = 3;
  world().DestroyImmediate(object);

  // The old instance held 3, so 0 proves that this one is new.
  EXPECT_EQ(Counter::Instance(world()).count, 0);
  EXPECT_EQ(Counter::Instance(world()).gameObject().name(), "Counter");
}

TEST_F(SingletonTest, KeepAliveMovesItsObjectToTheRootAndAcrossSceneLoads) {
  SetScenes({"first", "second"}, [](eng::World&, eng::Scene&, int) {});
  world().LoadScene(0);
  Step();
  eng::GameObject& parent = CreateObject("Parent");
  parent.transform().SetPosition({1, 2, 3});
  eng::GameObject& kept = CreateObject("Kept", &parent);
  kept.transform().SetLocalPosition({1, 0, 0});

  // Adding the component detaches the object from its parent, which is what lets it outlive the
  // parent when the scene changes.
  kept.AddComponent<KeepAlive>();
  world().LoadScene(1);
  Step();

  EXPECT_EQ(world().Find("Parent"), nullptr);
  ASSERT_NE(world().Find("Kept"), nullptr);
  EXPECT_EQ(kept.transform().parent(), nullptr);
  EXPECT_EQ(&kept.scene(), &world().persistentScene());
  // The world position survives the detaching: parent (1, 2, 3) plus local (1, 0, 0) gives (2, 2,
  // 3).
  EXPECT_EQ(kept.transform().position(), (eng::Vec3{2, 2, 3}));
}

}  // namespace
}  // namespace quarlo::test
