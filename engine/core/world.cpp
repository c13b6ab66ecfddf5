#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/async_operation.h"
#include "engine/core/log.h"
#include "engine/core/system.h"

namespace eng {
namespace {

// Walks a hook list; entries removed meanwhile read as holes, entries added wait for next time.
class ListWalk {
 public:
  explicit ListWalk(HookList& list) : list_(list), count_(list.size()) { list_.BeginWalk(); }
  ~ListWalk() { list_.EndWalk(); }
  ListWalk(const ListWalk&) = delete;
  ListWalk& operator=(const ListWalk&) = delete;
  std::size_t count() const { return count_; }

 private:
  HookList& list_;
  std::size_t count_;
};

}  // namespace

World::World() : World(nullptr) {}

World::World(std::shared_ptr<DataSet> data)
    : data_(data ? std::move(data) : std::make_shared<DataSet>()) {
  persistentScene_ = &NewScene("DontDestroyOnLoad", Scene::kNoBuildIndex);
  persistentScene_->loaded_ = true;
  activeScene_ = &NewScene("Untitled", Scene::kNoBuildIndex);
  activeScene_->loaded_ = true;
}

World::~World() {
  sceneLoads_.clear();
  pendingDestroys_.clear();
  UnloadScene(*activeScene_);
  for (const auto& scene : scenes_) {
    if (scene.get() != persistentScene_) UnloadScene(*scene);
  }
  UnloadScene(*persistentScene_);
  // Services go after every object that might still have called them, newest first.
  systems_.clear();
  while (!services_.empty()) services_.pop_back();
}

// One frame, in the order game code relies on. The order is stated here and only here.
void World::Step(float realDeltaSeconds) {
  if (stepping_) {
    Log::Error("World::Step called from inside a frame; ignored");
    return;
  }
  struct Stepping {
    bool& flag;
    explicit Stepping(bool& f) : flag(f) { flag = true; }
    ~Stepping() { flag = false; }
  } stepping(stepping_);
  clock_.AdvanceRealTime(realDeltaSeconds);

  // 1. OS events: input, window and focus events, pause and resume, quit.
  input_.BeginFrame();
  if (pollEvents) pollEvents(*this);
  DeliverApplicationEvents();
  if (quitRequested_) return;
  // A paused application runs no frame of the game: its clocks stand still, and it goes on where
  // it stopped once resumed. Only the picture of the still world is drawn.
  if (paused_) {
    RunSystems(&System::Render);
    return;
  }
  clock_.BeginFrame();

  // 2. Scene activation; pending Starts.
  ActivatePendingScene();
  RunPendingStarts();

  // 3. Fixed steps: FixedUpdate, physics, contact callbacks, then NextFixedStep routines.
  for (int steps = clock_.TakeFixedSteps(); steps > 0; --steps) {
    clock_.BeginFixedStep();
    RunHook(fixedUpdate_, &Component::FixedUpdate);
    RunPhysics();
    RunSystems(&System::ContactDispatch);
    routines_.ResumeFixedStep();
    clock_.EndFixedStep();
  }

  // 4. UI pointer events.
  RunSystems(&System::UiEvents);

  // 5. Update hooks, then the systems that act on what Update asked for (navigation).
  RunHook(update_, &Component::Update);
  RunSystems(&System::AfterUpdate);

  // 6. Timed routines, then delayed calls.
  routines_.ResumeFrame();
  invokes_.Run();

  // 7. Tweens.
  RunSystems(&System::Tweens);

  // 8. Animation players.
  RunSystems(&System::Animate);

  // 9. LateUpdate hooks, then the cameras.
  RunHook(lateUpdate_, &Component::LateUpdate);
  RunSystems(&System::CameraLate);

  // 10. Render (only the window registers a renderer).
  RunSystems(&System::Render);

  // 11. End-of-frame routines.
  routines_.ResumeEndOfFrame();
  RunSystems(&System::EndOfFrame);

  // 12. Deferred destroys.
  RunDeferredDestroys();

  if (systemsRemoved_) {
    std::erase(systems_, nullptr);
    systemsRemoved_ = false;
  }
}

void World::AddSystem(System& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) {
    systems_.push_back(&system);
  }
}

void World::RemoveSystem(System& system) {
  auto found = std::find(systems_.begin(), systems_.end(), &system);
  if (found == systems_.end()) return;
  *found = nullptr;  // dropped after the frame, so a walk over the systems stays valid
  systemsRemoved_ = true;
}

void World::RunSystems(void (System::*hook)()) {
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    if (System* s = systems_[i]) (s->*hook)();
  }
}

void World::RunPhysics() {
  const float dt = clock_.fixedDeltaTime();
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    if (System* s = systems_[i]) s->PhysicsStep(dt);
  }
}

void World::RunHook(HookList& list, void (Component::*hook)()) {
  ListWalk walk(list);
  for (std::size_t i = 0; i < walk.count(); ++i) {
    Component* c = list.at(i);
    if (c && c->started_) (c->*hook)();
  }
}

void World::DeliverApplicationEvents() {
  // Requests made while delivering are delivered too, in order.
  for (std::size_t i = 0; i < pauseRequests_.size(); ++i) {
    const bool paused = pauseRequests_[i];
    if (paused == paused_) continue;
    paused_ = paused;
    {
      ListWalk walk(pause_);
      for (std::size_t k = 0; k < walk.count(); ++k) {
        if (Component* c = pause_.at(k)) c->OnApplicationPause(paused);
      }
    }
    if (ApplicationEvents* events = FindService<ApplicationEvents>()) {
      events->pauseChanged.Raise(paused);
    }
  }
  pauseRequests_.clear();
  if (!quitQueued_ || quitRequested_) return;
  quitQueued_ = false;
  {
    ListWalk walk(quit_);
    for (std::size_t k = 0; k < walk.count(); ++k) {
      if (Component* c = quit_.at(k)) c->OnApplicationQuit();
    }
  }
  if (ApplicationEvents* events = FindService<ApplicationEvents>()) events->quitting.Raise();
  quitRequested_ = true;
}

void World::RunPendingStarts() {
  // Components enabled by a Start start in this same pass, before their first Update.
  while (!pendingStarts_.empty()) {
    startBatch_.swap(pendingStarts_);
    for (const ObjectHandle h : startBatch_) {
      Component* c = ResolveComponent(h);
      if (!c) continue;
      c->startQueued_ = false;
      if (!c->live_ || c->started_) continue;  // queued again when it next goes live
      c->started_ = true;
      c->Start();
    }
    startBatch_.clear();
  }
}

void World::RunDeferredDestroys() {
  // A destroy may ask for more (OnDestroy destroying a partner): those go in this frame too.
  bool destroyedAny = true;
  while (destroyedAny && !pendingDestroys_.empty()) {
    destroyedAny = false;
    destroyBatch_.swap(pendingDestroys_);
    for (const PendingDestroy& d : destroyBatch_) {
      if (d.due >= 0 && clock_.time() < d.due) {
        pendingDestroys_.push_back(d);
        continue;
      }
      if (GameObject* object = ResolveObject(d.target)) {
        DestroyObjectNow(*object);
        destroyedAny = true;
      } else if (Component* component = ResolveComponent(d.target)) {
        DestroyComponentNow(*component);
        destroyedAny = true;
      }
    }
    destroyBatch_.clear();
  }
}

void World::Destroy(GameObject& object, float delaySeconds) {
  if (object.destroying_) return;
  pendingDestroys_.push_back(
      {object.handle(), delaySeconds > 0 ? clock_.time() + delaySeconds : -1.0});
}

void World::Destroy(Component& component, float delaySeconds) {
  if (component.destroying_) return;
  pendingDestroys_.push_back(
      {component.handle(), delaySeconds > 0 ? clock_.time() + delaySeconds : -1.0});
}

void World::DestroyImmediate(GameObject& object) { DestroyObjectNow(object); }

void World::DestroyImmediate(Component& component) { DestroyComponentNow(component); }

std::size_t World::hookListSize(Hook hook) const {
  switch (hook) {
    case Hook::Update:
      return update_.size();
    case Hook::FixedUpdate:
      return fixedUpdate_.size();
    case Hook::LateUpdate:
      return lateUpdate_.size();
    case Hook::OnApplicationPause:
      return pause_.size();
    case Hook::OnApplicationQuit:
      return quit_.size();
    default:
      return 0;
  }
}

World::Scratch::Scratch(World& world) : world_(world) {
  if (world.scratchDepth_ == world.scratch_.size()) {
    world.scratch_.push_back(std::make_unique<std::vector<ObjectHandle>>());
  }
  items_ = world.scratch_[world.scratchDepth_++].get();
  items_->clear();
}

World::Scratch::~Scratch() {
  items_->clear();
  --world_.scratchDepth_;
}

}  // namespace eng
