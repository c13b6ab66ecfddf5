#pragma once
// The world: scenes and their objects, the slot table every Ref reads, the active hook lists,
// the clocks, timed routines and delayed calls, the random generator, the input state and the
// run's loaded data. Step runs one frame. Nothing finds a world on its own: the static facades
// (Time, SceneManager, Prefs, the data stores, ...) take the world they act on, and components
// reach theirs through world().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/data_set.h"
#include "engine/core/frame_clock.h"
#include "engine/core/game_object.h"
#include "engine/core/hook_list.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/named_ops.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/slot_table.h"
#include "engine/core/system.h"
#include "engine/core/transform.h"
#include "engine/core/type_key.h"
#include "engine/input/input_state.h"
#include "engine/math/quat.h"
#include "engine/math/random.h"
#include "engine/math/vec3.h"

namespace eng {

class AsyncOperation;
class ObjectTemplate;
class System;

class World {
 public:
  // Fills a scene of the build list: creates its objects (they are woken after the builder
  // returns, all Awakes of the scene first, then the OnEnables).
  using SceneBuilder = std::function<void(World& world, Scene& scene, int buildIndex)>;

  // Without a data set, or with nullptr, the world starts with an empty one of its own; a world
  // that checks or builds data for another shares that one's.
  World();
  explicit World(std::shared_ptr<DataSet> data);
  ~World();  // destroys every object (OnDisable, then OnDestroy), then the services
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- the frame ---
  void Step(float realDeltaSeconds);
  // Called at the start of each frame, after the input state begins its frame: the window or the
  // script player feeds input and window events here.
  std::function<void(World&)> pollEvents;
  bool QuitRequested() const { return quitRequested_; }
  void AddSystem(System& system);
  void RemoveSystem(System& system);

  // --- objects ---
  // A new active object under parent, or a root of the scene being built, else the active scene.
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  GameObject& CreateGameObject(std::string name, Scene& scene);
  GameObject& Instantiate(const ObjectTemplate& original, Transform* parent = nullptr);
  GameObject& Instantiate(const ObjectTemplate& original, const Vec3& position,
                          const Quat& rotation, Transform* parent = nullptr);
  // Runs Awake for every not-yet-woken component of the tree whose object is active in a loaded
  // scene, in tree order, then OnEnable for those enabled.
  void AwakeTree(GameObject& root);

  // Deferred to the end of the frame; with a delay, at the first frame end after that much game
  // time. The object stays usable until then.
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component, float delaySeconds = 0);
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);
  // Moves a root object (and what is below it) to the persistent scene.
  void DontDestroyOnLoad(GameObject& root);

  // Calls the named operation on every component of object that offers it; returns how many did.
  // None offering it is a warning.
  int CallOperation(GameObject& object, std::string_view name, const OpArg& arg = {});

  // --- lookups across the loaded scenes (no allocation) ---
  template <class T>
  T* FindFirstOfType(bool includeInactive = false) const;
  GameObject* FindWithTag(std::string_view tag) const;
  void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  // An active object by name, or "/root/child" path from a root.
  GameObject* Find(std::string_view nameOrPath) const;

  // --- scenes ---
  void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
  // The names of the build list, by build index.
  void SetBuildScenes(std::vector<std::string> names) { buildScenes_ = std::move(names); }
  int sceneCount() const { return static_cast<int>(buildScenes_.size()); }
  const std::vector<std::string>& buildScenes() const { return buildScenes_; }
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  Scene& activeScene() const { return *activeScene_; }
  Scene& persistentScene() const { return *persistentScene_; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

  // --- application lifecycle (delivered in phase 1 of the next frame) ---
  void QueuePause(bool paused) { pauseRequests_.push_back(paused); }
  void QueueQuit() { quitQueued_ = true; }
  bool paused() const { return paused_; }

  // --- services ---
  // A per-world service (the physics scene, the UI event system, ...), made on first use and
  // destroyed with the world after all its objects, newest first. A service that is a System is
  // added to the frame when it is made. T needs a constructor taking World&.
  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;

  // The loaded data this world reads: layer names and the stores of the data kinds.
  DataSet& data() const { return *data_; }
  const std::shared_ptr<DataSet>& sharedData() const { return data_; }

  FrameClock& clock() { return clock_; }
  const FrameClock& clock() const { return clock_; }
  InputState& input() { return input_; }
  Random& random() { return random_; }
  RoutineScheduler& routines() { return routines_; }
  InvokeScheduler& invokes() { return invokes_; }
  const SlotTable& slots() const { return slots_; }
  // How many components of the world override some trigger or collision hook: with none, the
  // physics has nobody to tell of its contacts.
  int contactHookComponents() const { return contactHookComponents_; }

  // Counts for tests and benchmarks.
  int objectCount() const { return static_cast<int>(objects_.size()); }
  std::size_t hookListSize(Hook hook) const;

 private:
  friend class Component;
  friend class GameObject;
  friend class Transform;

  struct PendingDestroy {
    ObjectHandle target;
    double due;  // game time; -1: this frame's end
  };

  // A reusable buffer of handles for walks that call game code, which may create, destroy and
  // walk again; handles (not pointers) so that what went away meanwhile is skipped.
  class Scratch {
   public:
    explicit Scratch(World& world);
    ~Scratch();
    std::vector<ObjectHandle>& items() { return *items_; }

   private:
    World& world_;
    std::vector<ObjectHandle>* items_;
  };

  // frame phases
  void DeliverApplicationEvents();
  void ActivatePendingScene();
  void RunPendingStarts();
  void RunHook(HookList& list, void (Component::*hook)());
  void RunSystems(void (System::*hook)());
  void RunPhysics();
  void RunDeferredDestroys();

  // lifecycle
  GameObject& NewObject(std::string name, Scene& scene, Transform* parent);
  Transform& NewTransform(GameObject& owner);
  void Register(Component& component);
  bool CanWake(const GameObject& object) const;
  void Reconcile(Component& component);
  void GoLive(Component& component);
  void GoDead(Component& component);
  void ActiveChanged(GameObject& root, bool wasActive);
  void RecomputeActive(GameObject& object);
  void WakeCollected(const std::vector<ObjectHandle>& components);
  void CollectComponents(const GameObject& root, std::vector<ObjectHandle>& out, bool activeOnly);
  void MarkDestroying(GameObject& object);
  void SetSceneOfTree(GameObject& object, Scene& scene);
  void Reparent(Transform& child, Transform* parent);
  void MoveSibling(Transform& transform, int index);
  void WakeAdded(Component& component);
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void StopComponent(Component& component);
  void DeleteTree(GameObject& object);
  void DetachFromParent(GameObject& object);
  HookList& ListFor(int list);
  Component* ResolveComponent(ObjectHandle handle) const;
  GameObject* ResolveObject(ObjectHandle handle) const;

  // scenes
  Scene& NewScene(std::string name, int buildIndex);
  bool ValidBuildIndex(int buildIndex) const;
  std::shared_ptr<AsyncOperation> QueueSceneLoad(int buildIndex);
  void BuildScene(AsyncOperation& op);
  void ActivateScene(AsyncOperation& op);
  void UnloadScene(Scene& scene);

  template <class T>
  static T* FindInTree(const GameObject& object, bool includeInactive);
  static GameObject* FindActive(const GameObject& object, std::string_view text, bool byTag);
  static void CollectTagged(const GameObject& object, std::string_view tag,
                            std::vector<GameObject*>& out);

  struct ServiceEntry {
    const void* key;
    std::shared_ptr<void> service;
  };

  std::shared_ptr<DataSet> data_;  // first: it outlives the objects and services that read it
  FrameClock clock_;
  SlotTable slots_{*this};
  int contactHookComponents_ = 0;
  InputState input_;
  Random random_;
  RoutineScheduler routines_{clock_};
  InvokeScheduler invokes_{clock_};

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* persistentScene_ = nullptr;
  Scene* buildingScene_ = nullptr;

  HookList update_;
  HookList fixedUpdate_;
  HookList lateUpdate_;
  HookList pause_;
  HookList quit_;

  std::vector<ObjectHandle> pendingStarts_;
  std::vector<ObjectHandle> startBatch_;
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<PendingDestroy> destroyBatch_;
  std::vector<std::unique_ptr<std::vector<ObjectHandle>>> scratch_;
  std::size_t scratchDepth_ = 0;

  std::vector<System*> systems_;
  std::vector<ServiceEntry> services_;  // creation order
  bool systemsRemoved_ = false;

  SceneBuilder sceneBuilder_;
  std::vector<std::string> buildScenes_;
  std::vector<std::shared_ptr<AsyncOperation>> sceneLoads_;  // front first

  std::vector<bool> pauseRequests_;
  bool paused_ = false;
  bool quitQueued_ = false;
  bool quitRequested_ = false;
  bool stepping_ = false;
};

// --- templates ---

template <class T>
T* World::FindService() const {
  for (const ServiceEntry& entry : services_) {
    if (entry.key == TypeKey<T>()) return static_cast<T*>(entry.service.get());
  }
  return nullptr;
}

template <class T>
T& World::Service() {
  if (T* existing = FindService<T>()) return *existing;
  auto service = std::make_shared<T>(*this);
  T& ref = *service;
  services_.push_back({TypeKey<T>(), std::move(service)});
  if constexpr (std::is_base_of_v<System, T>) AddSystem(ref);
  return ref;
}

template <class T>
T* World::FindInTree(const GameObject& object, bool includeInactive) {
  if (!includeInactive && !object.activeInHierarchy()) return nullptr;
  if (T* match = object.GetComponent<T>()) return match;
  for (int i = 0, n = object.ChildObjectCount(); i < n; ++i) {
    if (T* match = FindInTree<T>(object.ChildObjectAt(i), includeInactive)) return match;
  }
  return nullptr;
}

template <class T>
T* World::FindFirstOfType(bool includeInactive) const {
  for (const GameObject* root : activeScene_->roots()) {
    if (T* match = FindInTree<T>(*root, includeInactive)) return match;
  }
  for (const auto& scene : scenes_) {
    if (!scene->isLoaded() || scene.get() == activeScene_) continue;
    for (const GameObject* root : scene->roots()) {
      if (T* match = FindInTree<T>(*root, includeInactive)) return match;
    }
  }
  return nullptr;
}

}  // namespace eng
