#include "sdk/core/services/service_locator.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "sdk/core/services/service_locator_global.h"
#include "sdk/core/services/service_locator_scene.h"

SF_REGISTER(quarlo::ServiceLocator, "Quarlo.ServiceLocator", SF_BASES(eng::Component));

namespace quarlo {
namespace {

// The world's registries; each world has its own.
struct Statics {
  explicit Statics(eng::World&) {}
  eng::Ref<ServiceLocator> global;
  // Values are handles, so an entry left by a registry of an earlier world reads as empty.
  std::map<const eng::Scene*, eng::Ref<ServiceLocator>> sceneContainers;
  std::vector<eng::GameObject*> tmpSceneRoots;
};

Statics& S(eng::World& world) { return world.Service<Statics>(); }

ServiceLocator* SceneContainer(eng::World& world, const eng::Scene& scene) {
  const Statics& statics = S(world);
  const auto it = statics.sceneContainers.find(&scene);
  return it == statics.sceneContainers.end() ? nullptr : it->second.Get();
}

// Chains longer than this are taken for a loop that the cycle test missed.
constexpr std::size_t kMaxChain = 64;

}  // namespace

ServiceLocator& ServiceLocator::Global(eng::World& world) {
  if (ServiceLocator* live = S(world).global.Get()) return *live;
  ServiceLocatorGlobal* bootstrapper = world.FindFirstOfType<ServiceLocatorGlobal>();
  if (!bootstrapper) {
    eng::GameObject& object =
        world.CreateGameObject(std::string(k_globalServiceLocatorName), world.activeScene());
    object.AddComponent<ServiceLocator>();
    bootstrapper = &object.AddComponent<ServiceLocatorGlobal>();  // sets itself up as it wakes
  }
  bootstrapper->BootstrapOnDemand();
  // A bootstrapper that set itself up while another registry was global stayed an ordinary one;
  // now that the post is free it takes it, rather than leaving the caller with nothing.
  if (!S(world).global.Get())
    bootstrapper->Container().ConfigureAsGlobal(bootstrapper->keepAcrossScenes);
  ServiceLocator* global = S(world).global.Get();
  if (!global) throw std::logic_error("ServiceLocator.Global: no global registry could be set up");
  return *global;
}

ServiceLocator& ServiceLocator::For(eng::Component& component) {
  if (ServiceLocator* own = component.GetComponentInParent<ServiceLocator>()) return *own;
  return ForSceneOf(component);
}

ServiceLocator& ServiceLocator::ForSceneOf(eng::Component& component) {
  eng::World& world = component.world();
  const eng::Scene& scene = component.gameObject().scene();
  ServiceLocator* registered = SceneContainer(world, scene);
  if (registered && registered != &component) return *registered;

  std::vector<eng::GameObject*>& roots = S(world).tmpSceneRoots;
  scene.GetRootGameObjects(roots);
  for (std::size_t i = 0; i < roots.size(); ++i) {
    auto* bootstrapper = roots[i]->GetComponent<ServiceLocatorScene>();
    if (!bootstrapper) continue;
    ServiceLocator& container = bootstrapper->Container();
    if (&container == &component) continue;
    bootstrapper->BootstrapOnDemand();
    // Only the registry that serves the scene counts: one that lost a scene conflict would send
    // the search back to the winner, and the winner's search back to it.
    if (SceneContainer(world, scene) == &container) return container;
  }
  return Global(world);
}

void ServiceLocator::ResetStatics(eng::World& world) {
  Statics* statics = world.FindService<Statics>();
  if (!statics) return;  // nothing was registered in this world
  statics->global.Reset();
  statics->sceneContainers.clear();
  statics->tmpSceneRoots.clear();
}

void ServiceLocator::ConfigureAsGlobal(bool keepAcrossScenes) {
  const ServiceLocator* current = S(world()).global.Get();
  if (current == this) {
    eng::Log::Warning("ServiceLocator.ConfigureAsGlobal: Already configured as global");
    return;
  }
  if (current) {
    eng::Log::Error(
        "ServiceLocator.ConfigureAsGlobal: Another ServiceLocator is already "
        "configured as global");
    return;
  }
  S(world()).global = this;
  if (keepAcrossScenes) world().DontDestroyOnLoad(gameObject());
}

void ServiceLocator::ConfigureForScene() {
  const eng::Scene& scene = gameObject().scene();
  if (SceneContainer(world(), scene)) {
    eng::Log::Error(
        "ServiceLocator.ConfigureForScene: Another ServiceLocator is already "
        "configured for this scene");
    return;
  }
  S(world()).sceneContainers[&scene] = this;
}

void ServiceLocator::OnDestroy() {
  Statics& statics = S(world());
  if (statics.global.handle() == handle()) {
    statics.global.Reset();
    return;
  }
  // By value, not by the object's scene: the object may have moved scenes since it registered.
  std::erase_if(statics.sceneContainers,
                [this](const auto& entry) { return entry.second.handle() == handle(); });
}

const ServiceEntry* ServiceLocator::FindInChain(std::string_view typeFullName,
                                                ServiceLocator** holder) {
  // A scene registry placed under an object registry would lead the climb back to itself.
  std::array<const ServiceLocator*, kMaxChain> visited{};
  std::size_t depth = 0;
  ServiceLocator* current = this;
  while (true) {
    if (const ServiceEntry* entry = current->services_.Find(typeFullName)) {
      if (holder) *holder = current;
      return entry;
    }
    visited[depth++] = current;
    ServiceLocator* next = nullptr;
    if (!current->TryGetNextInHierarchy(next)) return nullptr;
    const auto seen = visited.begin() + static_cast<std::ptrdiff_t>(depth);
    if (depth == kMaxChain || std::find(visited.begin(), seen, next) != seen) return nullptr;
    current = next;
  }
}

bool ServiceLocator::TryGetNextInHierarchy(ServiceLocator*& next) {
  next = nullptr;
  if (S(world()).global.Get() == this) return false;
  if (const eng::Transform* parent = transform().parent()) {
    next = parent->gameObject().GetComponentInParent<ServiceLocator>();
  }
  if (!next) next = &ForSceneOf(*this);
  return next != nullptr;
}

}  // namespace quarlo
