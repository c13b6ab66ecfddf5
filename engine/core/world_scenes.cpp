// Scene loading and the lookups across loaded scenes.
#include <string>

#include "engine/core/async_operation.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

// Carries a scene load from request to activation and searches the scenes that are loaded. A
// request waits in sceneLoads_; ActivatePendingScene builds the front one, then, once activation
// is allowed, empties the old active scene and wakes the new one. Scenes are held by pointer, so
// references to them survive growth of scenes_. UnloadScene leaves the emptied scene in scenes_
// with loaded_ false, which is why the lookups test isLoaded.
Scene& World::NewScene(std::string name, int buildIndex) {
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), buildIndex)));
  return *scenes_.back();
}

bool World::ValidBuildIndex(int buildIndex) const {
  if (buildIndex >= 0 && buildIndex < sceneCount()) return true;
  Log::Error("scene build index " + std::to_string(buildIndex) + " is not in the build list (" +
             std::to_string(sceneCount()) + " scenes)");
  return false;
}

void World::LoadScene(int buildIndex) { QueueSceneLoad(buildIndex); }

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
  return QueueSceneLoad(buildIndex);
}

std::shared_ptr<AsyncOperation> World::QueueSceneLoad(int buildIndex) {
  // An invalid index is logged and gives a null operation, which callers of LoadSceneAsync have to
  // check for. Otherwise the queue shares ownership, so the load proceeds even if the caller drops
  // the result.
  if (!ValidBuildIndex(buildIndex)) return nullptr;
  auto op = std::make_shared<AsyncOperation>(buildIndex);
  sceneLoads_.push_back(op);
  return op;
}

// Loads apply one at a time, in the order asked; a held activation holds the ones behind it.
void World::ActivatePendingScene() {
  if (sceneLoads_.empty()) return;
  std::shared_ptr<AsyncOperation> op = sceneLoads_.front();
  // scene_ is set by the first build, so a load held over several calls is built just once.
  if (!op->scene_) BuildScene(*op);
  if (!op->allowSceneActivation) return;
  // Taken off the queue before activation runs game code, so loads requested from there line up
  // behind those already waiting. The local op keeps the operation alive.
  sceneLoads_.erase(sceneLoads_.begin());
  ActivateScene(*op);
}

void World::BuildScene(AsyncOperation& op) {
  Scene& scene = NewScene(buildScenes_[static_cast<std::size_t>(op.buildIndex_)], op.buildIndex_);
  op.scene_ = &scene;
  if (!sceneBuilder_) {
    Log::Error("scene '" + scene.name() + "' has no builder; it loads empty");
  } else {
    // The destructor clears buildingScene_ even if the builder throws; otherwise later parentless
    // objects would keep landing in this scene.
    struct Building {
      Scene*& slot;
      Building(Scene*& s, Scene& scene) : slot(s) { slot = &scene; }
      ~Building() { slot = nullptr; }
    } building(buildingScene_, scene);
    sceneBuilder_(*this, scene, op.buildIndex_);
  }
  // 0.9 means built but not activated; ActivateScene sets 1.0 after the scene's objects have
  // woken.
  op.progress_ = 0.9f;
}

void World::ActivateScene(AsyncOperation& op) {
  Scene& next = *op.scene_;
  // The old scene is emptied while it is still the active one, so parentless objects its hooks
  // create by default join its roots and are destroyed with it, not carried into the next scene.
  UnloadScene(*activeScene_);
  // Must precede the waking below, because CanWake refuses objects of a scene that is not loaded.
  next.loaded_ = true;
  activeScene_ = &next;
  {
    Scratch scratch(*this);
    // All roots go into one list, so every Awake in it comes before the first OnEnable, even
    // across roots.
    for (const GameObject* root : next.roots_) CollectComponents(*root, scratch.items(), true);
    WakeCollected(scratch.items());
  }
  op.progress_ = 1.0f;
  // Set before the event is raised, so its listeners see a finished operation.
  op.done_ = true;
  op.completed.Raise();
}

void World::UnloadScene(Scene& scene) {
  scene.loaded_ = false;  // nothing in it wakes any more
  // OnDestroy may make new objects here; they go too.
  while (!scene.roots_.empty()) {
    // Each pass works on a snapshot of the roots. If A's OnDestroy creates root B, the first pass
    // destroys A and the second B; B never woke, so it has no OnDestroy to create more.
    Scratch scratch(*this);
    for (const GameObject* root : scene.roots_) scratch.items().push_back(root->handle());
    for (const ObjectHandle h : scratch.items()) {
      if (GameObject* root = ResolveObject(h)) DestroyObjectNow(*root);
    }
  }
}

GameObject* World::FindActive(const GameObject& object, std::string_view text, bool byTag) {
  // An inactive object hides its whole branch. Otherwise the search is depth first, and an object
  // matches before its children do.
  if (!object.activeInHierarchy_) return nullptr;
  if ((byTag ? object.tag_ : object.name_) == text) return const_cast<GameObject*>(&object);
  for (const Transform* child : object.transform_->children_) {
    if (GameObject* found = FindActive(child->gameObject(), text, byTag)) return found;
  }
  return nullptr;
}

void World::CollectTagged(const GameObject& object, std::string_view tag,
                          std::vector<GameObject*>& out) {
  if (!object.activeInHierarchy_) return;
  if (object.tag_ == tag) out.push_back(const_cast<GameObject*>(&object));
  for (const Transform* child : object.transform_->children_) {
    CollectTagged(child->gameObject(), tag, out);
  }
}

GameObject* World::Find(std::string_view nameOrPath) const {
  const std::size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (const auto& scene : scenes_) {
      if (!scene->isLoaded()) continue;
      for (const GameObject* root : scene->roots_) {
        if (GameObject* found = FindActive(*root, nameOrPath, false)) return found;
      }
    }
    return nullptr;
  }
  std::string_view path = nameOrPath;
  // The leading slash is optional: "/Root/Arm/Hand" and "Root/Arm/Hand" both give root name "Root"
  // and rest "Arm/Hand". "/Root" leaves no rest, and the root itself is returned.
  if (path.front() == '/') path.remove_prefix(1);
  const std::size_t cut = path.find('/');
  const std::string_view rootName = path.substr(0, cut);
  const std::string_view rest = cut == std::string_view::npos ? "" : path.substr(cut + 1);
  for (const auto& scene : scenes_) {
    if (!scene->isLoaded()) continue;
    for (GameObject* root : scene->roots_) {
      if (root->name_ != rootName || !root->activeInHierarchy_) continue;
      if (rest.empty()) return root;
      Transform* found = root->transform_->Find(rest);
      // A missing or inactive target does not end the search, so another root of the same name is
      // still tried.
      if (found && found->gameObject().activeInHierarchy_) return &found->gameObject();
    }
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& scene : scenes_) {
    if (!scene->isLoaded()) continue;
    for (const GameObject* root : scene->roots_) {
      if (GameObject* found = FindActive(*root, tag, true)) return found;
    }
  }
  return nullptr;
}

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  // Earlier contents are dropped, so the caller can reuse one vector, and no match leaves it
  // empty.
  out.clear();
  for (const auto& scene : scenes_) {
    if (!scene->isLoaded()) continue;
    for (const GameObject* root : scene->roots_) CollectTagged(*root, tag, out);
  }
}

}  // namespace eng
