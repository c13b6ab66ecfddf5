// Scene loading by build index, the persistent scene and lookups across scenes.
#include <gtest/gtest.h>

#include "engine/core/async_operation.h"
#include "engine/core/scene_manager.h"
#include "tests/engine/core/recorder.h"

namespace eng::test {
namespace {

// Moves its own object into the persistent scene as soon as it wakes, then counts frames from a
// routine. The count tells the tests whether routines on a persistent object go on while scenes
// are loaded and swapped around it.
class Survivor : public Component {
 public:
  int ticks = 0;
  void Awake() override { world().DontDestroyOnLoad(gameObject()); }
  void Start() override { StartRoutine(Tick()); }
  // Suspends before it counts, so starting the routine adds nothing and each resume adds one tick.
  // It has no exit of its own.
  Routine Tick() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
};

class SceneTest : public JournalTest {
 protected:
  void SetUp() override {
    // The builder gets a scene that is not loaded yet and fills it with one recorder named after
    // the scene. Only index 0 also makes a survivor, so a second one can't appear when index 1 is
    // loaded.
    SetScenes({"loading", "game"}, [this](World& w, Scene& scene, int index) {
      EXPECT_FALSE(scene.isLoaded());
      GameObject& root = w.CreateGameObject(scene.name() + " root");
      root.AddComponent<Recorder>(journal, scene.name());
      if (index == 0) w.CreateGameObject("survivor").AddComponent<Survivor>();
      builds.push_back(index);
    });
  }
  std::vector<int> builds;
};

TEST_F(SceneTest, LoadSceneAppliesAtTheNextFrameBoundary) {
  CreateObject("untitled object").AddComponent<Recorder>(journal, "old");
  SceneManager::LoadScene(world(), 1);
  // LoadScene only puts in a request: the builder has not run by the time it returns.
  EXPECT_TRUE(builds.empty());
  // Drops what "old" wrote while waking, so the entries compared below all come from the single
  // step that swaps the scenes.
  journal.clear();
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene(world()).buildIndex(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene(world()).name(), "game");
  EXPECT_TRUE(SceneManager::GetActiveScene(world()).isLoaded());
  // The old scene goes first; the new one wakes, then starts in the same frame.
  const Journal head(journal.begin(), journal.begin() + 5);
  EXPECT_EQ(head, (Journal{"old:OnDisable", "old:OnDestroy", "game:Awake", "game:OnEnable",
                           "game:Start"}));
  EXPECT_EQ(world().Find("untitled object"), nullptr);
  ASSERT_NE(world().Find("game root"), nullptr);
}

// Follows one held load: progress is 0 before any step, stands at 0.9 while activation is
// forbidden, and reaches 1 in the step after it is allowed.
TEST_F(SceneTest, HeldActivationKeepsProgressAtNineTenthsAndPersistentObjectsRunOn) {
  SceneManager::LoadScene(world(), 0);
  Step();
  auto* survivor = world().FindFirstOfType<Survivor>();
  ASSERT_NE(survivor, nullptr);
  EXPECT_EQ(&survivor->gameObject().scene(), &world().persistentScene());

  std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(world(), 1);
  ASSERT_NE(op, nullptr);
  // Has to be cleared before the next step, because a single step is enough to activate a scene
  // that is ready.
  op->allowSceneActivation = false;
  int completed = 0;
  op->completed += [&] { ++completed; };
  EXPECT_EQ(op->progress(), 0.0f);
  journal.clear();
  const int ticksBefore = survivor->ticks;
  Step(10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene(world()).buildIndex(), 0);
  // Index 1 is already built while scene 0 is still the active one, so holding delays the
  // activation and not the building.
  EXPECT_EQ(builds, (std::vector<int>{0, 1}));
  // The built scene sleeps: none of its components has woken.
  for (const auto& line : journal) EXPECT_EQ(line.rfind("game:", 0), std::string::npos) << line;

  op->allowSceneActivation = true;
  // Emptied again so that "loading:OnDestroy", looked for below, must come from the activating
  // step.
  journal.clear();
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(SceneManager::GetActiveScene(world()).buildIndex(), 1);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "loading:OnDestroy"), journal.end());
  // The same pointer as before the swap: the object was carried over, not made anew.
  EXPECT_EQ(world().FindFirstOfType<Survivor>(), survivor);
  Step(3);
  // Fourteen steps have run since ticksBefore was read: ten held, one activating and three after.
  // At one tick a frame, more than ten means the routine went on past the held stretch.
  EXPECT_GT(survivor->ticks, ticksBefore + 10);
  // Still one build for each index, so activation uses the scene built earlier instead of calling
  // the builder again.
  EXPECT_EQ(builds, (std::vector<int>{0, 1}));
}

// With two scenes the valid indexes are 0 and 1, so 2 and -1 miss on either side. The asynchronous
// call reports failure by a null operation; LoadScene's result isn't read here, and the error
// count covers both calls.
TEST_F(SceneTest, BadBuildIndexIsAnErrorAndLoadsNothing) {
  EXPECT_EQ(SceneManager::LoadSceneAsync(world(), 2), nullptr);
  SceneManager::LoadScene(world(), -1);
  Step();
  EXPECT_EQ(log().Count(LogLevel::Error), 2u);
  EXPECT_TRUE(builds.empty());
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(world()), 2);
}

TEST_F(SceneTest, DontDestroyOnLoadKeepsOnlyRootObjects) {
  GameObject& root = CreateObject("root");
  GameObject& child = CreateObject("child", &root);
  world().DontDestroyOnLoad(child);
  EXPECT_TRUE(log().Contains("not a root object"));
  world().DontDestroyOnLoad(root);
  // Marking the root takes the whole tree along: the child, refused on its own, now belongs to the
  // persistent scene too.
  EXPECT_EQ(&child.scene(), &world().persistentScene());
  // The reference is tested after the load in place of the child itself, since it can tell whether
  // the object is still alive.
  Ref<GameObject> ref(child);
  SceneManager::LoadScene(world(), 1);
  Step();
  EXPECT_TRUE(ref);
}

// Changes scene in the middle of its own wake-up and notes "Awake" only after the move.
class KeepsItself : public Recorder {
 public:
  using Recorder::Recorder;
  void Awake() override {
    world().DontDestroyOnLoad(gameObject());
    Note("Awake");
  }
};

using PersistentTest = JournalTest;

TEST_F(PersistentTest, MarkingItselfPersistentInAwakeKeepsTheSceneWakeOrder) {
  SetScenes({"only"}, [this](World& w, Scene&, int) {
    GameObject& keeper = w.CreateGameObject("keeper");
    keeper.AddComponent<KeepsItself>(journal, "keeper");
    // Second component on the same object, so its turn to wake comes after the keeper has already
    // moved that object.
    keeper.AddComponent<Recorder>(journal, "peer");
  });
  SceneManager::LoadScene(world(), 0);
  Step();
  const Journal head(journal.begin(), journal.begin() + 4);
  // Both Awake calls come before either OnEnable, as for an object that stays in its scene; the
  // move must not enable the keeper ahead of its peer.
  EXPECT_EQ(head, (Journal{"keeper:Awake", "peer:Awake", "keeper:OnEnable", "peer:OnEnable"}));
  ASSERT_NE(world().Find("keeper"), nullptr);
  EXPECT_EQ(&world().Find("keeper")->scene(), &world().persistentScene());
}

// Here the mark comes from the builder, before the new scene is activated. The object leaves the
// sleeping scene and wakes inside the DontDestroyOnLoad call, so its two entries precede "built".
TEST_F(PersistentTest, MarkedPersistentWhileItsSceneIsBuiltItWakesAtOnce) {
  SetScenes({"only"}, [this](World& w, Scene&, int) {
    GameObject& early = w.CreateGameObject("early");
    early.AddComponent<Recorder>(journal, "early");
    w.DontDestroyOnLoad(early);
    journal.push_back("built");
  });
  SceneManager::LoadScene(world(), 0);
  Step();
  const Journal head(journal.begin(), journal.begin() + 3);
  EXPECT_EQ(head, (Journal{"early:Awake", "early:OnEnable", "built"}));
}

using LookupTest = WorldFixture;

TEST_F(LookupTest, FindsByNamePathTagAndTypeAmongActiveObjects) {
  GameObject& city = CreateObject("City");
  GameObject& block = CreateObject("Block", &city);
  GameObject& tower = CreateObject("Tower", &block);
  tower.SetTag("Finish");
  auto& counter = tower.AddComponent<Counter>();
  // Shares the tag and the component type with the tower, so being inactive is what keeps it out
  // of the lookups below.
  GameObject& hidden = CreateObject("Hidden", &city);
  hidden.SetTag("Finish");
  hidden.SetActive(false);
  hidden.AddComponent<Counter>();

  EXPECT_EQ(world().Find("Tower"), &tower);
  EXPECT_EQ(world().Find("/City/Block/Tower"), &tower);
  EXPECT_EQ(world().Find("City/Block"), &block);
  EXPECT_EQ(world().Find("Hidden"), nullptr);
  EXPECT_EQ(world().Find("/City/Hidden"), nullptr);
  EXPECT_EQ(world().Find("/Block"), nullptr);  // a path starts at a root
  EXPECT_EQ(world().FindWithTag("Finish"), &tower);
  std::vector<GameObject*> tagged;
  world().FindGameObjectsWithTag("Finish", tagged);
  EXPECT_EQ(tagged, (std::vector<GameObject*>{&tower}));
  EXPECT_EQ(world().FindFirstOfType<Counter>(), &counter);

  block.SetActive(false);
  // The tower itself was not switched off; its inactive parent is enough to hide it. Passing true
  // admits inactive objects, and as two counters then qualify, only a non-null result is asked
  // for.
  EXPECT_EQ(world().FindFirstOfType<Counter>(), nullptr);
  EXPECT_NE(world().FindFirstOfType<Counter>(true), nullptr);
}

}  // namespace
}  // namespace eng::test
