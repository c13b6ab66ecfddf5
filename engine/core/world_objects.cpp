// Creating, waking, enabling, activating and destroying objects and components.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/core/object_template.h"
#include "engine/core/world.h"

namespace eng {

// Keeps the object tree, the slot table and each component's live state consistent while game code
// runs in the middle of it. Creation links an object into its parent or scene, waking calls Awake,
// and Reconcile then compares a component's flags with live_ and goes through GoLive or GoDead,
// which maintain the hook lists. Destruction runs the same path with destroying_ set and frees
// memory last. Since a hook may destroy anything, walks that call hooks first collect handles in a
// Scratch and resolve each one just before use.
GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  if (parent && &parent->world() != this) {
    Log::Error("'" + name + "' cannot be made under '" + parent->gameObject().name() +
               "' of another world; it becomes a root");
    parent = nullptr;
  }
  if (parent) return NewObject(std::move(name), parent->gameObject().scene(), parent);
  return NewObject(std::move(name), buildingScene_ ? *buildingScene_ : *activeScene_, nullptr);
}

GameObject& World::CreateGameObject(std::string name, Scene& scene) {
  return NewObject(std::move(name), scene, nullptr);
}

GameObject& World::NewObject(std::string name, Scene& scene, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
  GameObject& object = *owned;
  // The index is the object's position in objects_, so it is read before the push_back. DeleteTree
  // relies on it to remove the object without a search.
  object.ownerIndex_ = static_cast<std::uint32_t>(objects_.size());
  objects_.push_back(std::move(owned));
  slots_.Add(object);
  object.scene_ = &scene;
  Transform& transform = NewTransform(object);
  if (parent) {
    parent->children_.push_back(&transform);
    transform.parent_ = parent;
    object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    // An object made under a dying parent is dying too: CanWake refuses it, and the parent's
    // DeleteTree frees it along with the rest.
    object.destroying_ = parent->gameObject().destroying_;
  } else {
    scene.roots_.push_back(&object);
  }
  return object;
}

Transform& World::NewTransform(GameObject& owner) {
  std::unique_ptr<Transform> owned(new Transform());
  Transform& transform = *owned;
  // The transform is attached before anything else so that it sits at index 0 of components_,
  // which CollectComponents skips.
  owner.Attach(std::move(owned), HookMask{});
  transform.awoken_ = true;  // a transform has no hooks; it takes no part in the lifecycle
  owner.transform_ = &transform;
  return transform;
}

GameObject& World::Instantiate(const ObjectTemplate& original, Transform* parent) {
  GameObject& root = original.Build(*this, parent);
  AwakeTree(root);
  return root;
}

GameObject& World::Instantiate(const ObjectTemplate& original, const Vec3& position,
                               const Quat& rotation, Transform* parent) {
  GameObject& root = original.Build(*this, parent);
  // The pose is set before waking, so Awake and OnEnable already see the final position and
  // rotation.
  root.transform().SetPositionAndRotation(position, rotation);
  AwakeTree(root);
  return root;
}

namespace {

constexpr HookMask kContactHooks = HookMask()
                                       .With(Hook::OnTriggerEnter)
                                       .With(Hook::OnTriggerStay)
                                       .With(Hook::OnTriggerExit)
                                       .With(Hook::OnCollisionEnter)
                                       .With(Hook::OnCollisionStay)
                                       .With(Hook::OnCollisionExit);

// A component counts once however many contact hooks it has. Register adds by this test and both
// removal paths subtract by it, so a component's hooks must stay the same while it is registered.
bool HearsContacts(const Component& c) { return (c.hooks().bits() & kContactHooks.bits()) != 0; }

}  // namespace

void World::Register(Component& component) {
  slots_.Add(component);
  if (HearsContacts(component)) ++contactHookComponents_;
}

// An object in a scene still being built fails the isLoaded test, so its components stay unwoken
// until ActivateScene collects them.
bool World::CanWake(const GameObject& object) const {
  return object.activeInHierarchy_ && !object.destroying_ && object.scene_->isLoaded();
}

void World::WakeAdded(Component& component) {
  if (!CanWake(component.gameObject())) return;
  const ObjectHandle h = component.handle();
  // The flag is set before the call, so a walk started from inside Awake does not wake the same
  // component again.
  component.awoken_ = true;
  component.Awake();
  // Awake may have destroyed the component (or its object) at once.
  if (Component* c = ResolveComponent(h)) Reconcile(*c);
}

void World::AwakeTree(GameObject& root) {
  Scratch scratch(*this);
  CollectComponents(root, scratch.items(), true);
  WakeCollected(scratch.items());
}

// All Awakes first, then the OnEnables, as for a loaded scene.
void World::WakeCollected(const std::vector<ObjectHandle>& components) {
  for (const ObjectHandle h : components) {
    Component* c = ResolveComponent(h);
    // The conditions are tested at each component's turn because earlier Awakes can change them.
    // If A's Awake deactivates B's object, B is skipped here and in the second loop, and wakes
    // when its object is next activated.
    if (!c || c->awoken_ || !CanWake(c->gameObject())) continue;
    c->awoken_ = true;
    c->Awake();
  }
  for (const ObjectHandle h : components) {
    if (Component* c = ResolveComponent(h); c && c->awoken_) Reconcile(*c);
  }
}

void World::CollectComponents(const GameObject& root, std::vector<ObjectHandle>& out,
                              bool activeOnly) {
  // An inactive object ends the walk of its whole branch, since nothing below it can be active in
  // the hierarchy. Otherwise the order is an object's own components first, then each child's
  // tree.
  if (activeOnly && !root.activeInHierarchy_) return;
  for (std::size_t i = 1; i < root.components_.size(); ++i) {  // 0 is the transform
    out.push_back(root.components_[i]->handle());
  }
  for (const Transform* child : root.transform_->children_) {
    CollectComponents(child->gameObject(), out, activeOnly);
  }
}

// Brings a component's live state (lists, OnEnable/OnDisable) in line with its flags.
void World::Reconcile(Component& c) {
  const GameObject& owner = *c.gameObject_;
  // Calling this twice is harmless: once live_ matches the flags, neither branch runs. Callers
  // therefore change a flag first and then reconcile, without working out whether a hook is due.
  const bool shouldLive =
      c.awoken_ && c.enabled_ && !c.destroying_ && owner.activeInHierarchy_ && !owner.destroying_;
  if (shouldLive && !c.live_) {
    GoLive(c);
  } else if (!shouldLive && c.live_) {
    GoDead(c);
  }
}

HookList& World::ListFor(int list) {
  switch (list) {
    case Component::kUpdate:
      return update_;
    case Component::kFixedUpdate:
      return fixedUpdate_;
    case Component::kLateUpdate:
      return lateUpdate_;
    case Component::kPause:
      return pause_;
    default:
      return quit_;
  }
}

namespace {
// Entry i must name the hook whose list ListFor(i) returns, because GoLive uses one number for
// both. A new list needs its place here, in ListFor and in Component's list constants.
constexpr Hook kListHooks[] = {Hook::Update, Hook::FixedUpdate, Hook::LateUpdate,
                               Hook::OnApplicationPause, Hook::OnApplicationQuit};
}  // namespace

void World::GoLive(Component& c) {
  // live_ changes before OnEnable runs, so a component that disables itself there is seen as live
  // and gets its OnDisable.
  c.live_ = true;
  for (int list = 0; list < Component::kListCount; ++list) {
    if (c.hooks_.Has(kListHooks[list])) ListFor(list).Add(c, c.listIndex_[list]);
  }
  // Start is queued once in a component's life. Disabling and enabling it again before or after
  // Start adds no second entry.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.push_back(c.handle());
  }
  c.OnEnable();
}

void World::GoDead(Component& c) {
  c.live_ = false;
  // Every list is tried without looking at the hooks, so Remove has to accept the index of a list
  // the component was never in.
  for (int list = 0; list < Component::kListCount; ++list) ListFor(list).Remove(c.listIndex_[list]);
  c.OnDisable();
}

void World::RecomputeActive(GameObject& object) {
  const GameObject* parent = object.ParentObject();
  // The parent's value must be current before the children are computed, hence the top-down order.
  // A child with activeSelf_ true under an inactive parent comes out inactive.
  object.activeInHierarchy_ = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
  for (Transform* child : object.transform_->children_) RecomputeActive(child->gameObject());
}

// wasActive has to be read before the caller changes the parent or activeSelf_, as Reparent does;
// afterwards the old state is lost.
void World::ActiveChanged(GameObject& root, bool wasActive) {
  RecomputeActive(root);
  const bool active = root.activeInHierarchy_;
  if (active == wasActive) return;  // nothing below changed either
  Scratch scratch(*this);
  // Inactive objects are collected too. On deactivation the tree is already marked inactive, so an
  // active-only walk would find nothing to disable; on activation WakeCollected filters out what
  // stays inactive.
  CollectComponents(root, scratch.items(), false);
  if (active) {
    WakeCollected(scratch.items());
    return;
  }
  for (const ObjectHandle h : scratch.items()) {
    if (Component* c = ResolveComponent(h)) Reconcile(*c);
  }
  // Routines stop in a second pass, after the OnDisable calls, so those started by an OnDisable
  // are stopped as well. Disabling just a component does not come through here and leaves its
  // routines running.
  for (const ObjectHandle h : scratch.items()) {
    if (Component* c = ResolveComponent(h)) routines_.StopAll(*c);
  }
}

// A null parent makes the child a root of the scene it is already in. parent must not lie below
// child, or the recursive walks over the tree would never end.
void World::Reparent(Transform& child, Transform* parent) {
  GameObject& object = child.gameObject();
  const bool wasActive = object.activeInHierarchy_;
  DetachFromParent(object);
  if (parent) {
    parent->children_.push_back(&child);
    child.parent_ = parent;
    Scene& scene = parent->gameObject().scene();
    if (&scene != object.scene_) SetSceneOfTree(object, scene);
  } else {
    object.scene_->roots_.push_back(&object);
  }
  child.MarkDirty();
  ActiveChanged(object, wasActive);
}

void World::MoveSibling(Transform& transform, int index) {
  std::vector<Transform*>* children = transform.parent_ ? &transform.parent_->children_ : nullptr;
  if (children) {
    auto at = std::find(children->begin(), children->end(), &transform);
    children->erase(at);
    // The index is clamped after the removal, so it means the final position. With children A, B,
    // C, moving A to 1 leaves B, C and inserts to give B, A, C; an index of 9 is clamped to 2, the
    // end.
    const auto to = static_cast<std::size_t>(std::clamp(index, 0, int(children->size())));
    children->insert(children->begin() + static_cast<std::ptrdiff_t>(to), &transform);
    return;
  }
  auto& roots = transform.gameObject().scene_->roots_;
  auto at = std::find(roots.begin(), roots.end(), &transform.gameObject());
  roots.erase(at);
  const auto to = static_cast<std::size_t>(std::clamp(index, 0, int(roots.size())));
  roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(to), &transform.gameObject());
}

void World::SetSceneOfTree(GameObject& object, Scene& scene) {
  object.scene_ = &scene;
  for (Transform* child : object.transform_->children_) SetSceneOfTree(child->gameObject(), scene);
}

// Leaves the object in no list at all, so the caller must link it again or delete it. For a root,
// scene_ must still be the scene that lists it, so this comes before any SetSceneOfTree.
void World::DetachFromParent(GameObject& object) {
  Transform& t = *object.transform_;
  if (t.parent_) {
    std::erase(t.parent_->children_, &t);
    t.parent_ = nullptr;
  } else {
    std::erase(object.scene_->roots_, &object);
  }
}

void World::DontDestroyOnLoad(GameObject& root) {
  if (root.transform_->parent_) {
    Log::Warning("DontDestroyOnLoad: '" + root.name_ + "' is not a root object; nothing kept");
    return;
  }
  if (root.scene_ == persistentScene_ || root.destroying_) return;
  // Read now because SetSceneOfTree overwrites scene_ below.
  const bool fromSceneBeingBuilt = !root.scene_->isLoaded();
  std::erase(root.scene_->roots_, &root);
  persistentScene_->roots_.push_back(&root);
  SetSceneOfTree(root, *persistentScene_);
  // Moved out of a scene still being built, it would otherwise never be woken.
  if (fromSceneBeingBuilt) AwakeTree(root);
}

void World::MarkDestroying(GameObject& object) {
  object.destroying_ = true;
  for (Transform* child : object.transform_->children_) MarkDestroying(child->gameObject());
}

void World::StopComponent(Component& component) {
  routines_.StopAll(component);
  invokes_.Cancel(component, {});
}

// OnDisable for the whole tree, then OnDestroy for the whole tree, then the memory goes.
void World::DestroyObjectNow(GameObject& object) {
  // Destroying an object again, or one inside a tree that is already being destroyed, does nothing
  // here; the outer call frees it.
  if (object.destroying_) return;
  const ObjectHandle self = object.handle();
  // The whole tree is marked before the first hook runs. This makes Reconcile take each live
  // component down and keeps OnDisable or OnDestroy from waking anything in the tree.
  MarkDestroying(object);
  Scratch scratch(*this);
  CollectComponents(object, scratch.items(), false);
  for (const ObjectHandle h : scratch.items()) {
    if (Component* c = ResolveComponent(h)) Reconcile(*c);
  }
  for (const ObjectHandle h : scratch.items()) {
    Component* c = ResolveComponent(h);
    if (!c || c->destroying_) continue;  // destroyed on its own meanwhile
    c->destroying_ = true;
    StopComponent(*c);
    // A component that never woke gets no OnDestroy, just as it never had an OnEnable.
    if (c->awoken_) c->OnDestroy();
  }
  GameObject* still = ResolveObject(self);  // game code may have destroyed it at once
  if (!still) return;
  // DeleteTree does not unlink the object it is given, so the parent or scene would be left with a
  // dangling pointer without this.
  DetachFromParent(*still);
  DeleteTree(*still);
}

void World::DestroyComponentNow(Component& component) {
  if (component.destroying_) return;
  if (&component == component.gameObject_->transform_) {
    Log::Error("the transform of '" + component.gameObject_->name_ +
               "' cannot be destroyed; destroy the object instead");
    return;
  }
  const ObjectHandle self = component.handle();
  // With this flag set, Reconcile runs OnDisable if the component is live. It also turns a nested
  // destroy of the same component into a no-op.
  component.destroying_ = true;
  Reconcile(component);
  if (Component* c = ResolveComponent(self)) {
    StopComponent(*c);
    if (c->awoken_) c->OnDestroy();
  }
  // Resolved once more because OnDisable or OnDestroy may have destroyed the owning object, and
  // the component with it.
  Component* c = ResolveComponent(self);
  if (!c) return;
  GameObject& owner = *c->gameObject_;
  slots_.Remove(*c);
  if (HearsContacts(*c)) --contactHookComponents_;
  auto& list = owner.components_;
  auto at = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (at != list.end()) list.erase(at);
  // The mask is rebuilt from the remaining components, since several may share a hook. With masks
  // 011 and 110, removing the first must leave 110; clearing its bits from 111 would leave 100.
  owner.componentHooks_ = HookMask();
  for (const auto& p : list) {
    owner.componentHooks_ = HookMask(owner.componentHooks_.bits() | p->hooks_.bits());
  }
}

void World::DeleteTree(GameObject& object) {
  auto& children = object.transform_->children_;
  // Each child is unlinked before the recursion, so the recursion never has to edit the list being
  // walked, and children are freed before their parent.
  while (!children.empty()) {
    Transform* child = children.back();
    children.pop_back();
    DeleteTree(child->gameObject());
  }
  for (auto& c : object.components_) {
    for (int list = 0; list < Component::kListCount; ++list) {
      ListFor(list).Remove(c->listIndex_[list]);
    }
    routines_.StopAll(*c);  // anything started after OnDestroy
    invokes_.Cancel(*c, {});
    slots_.Remove(*c);
    if (HearsContacts(*c)) --contactHookComponents_;
  }
  slots_.Remove(object);
  const std::uint32_t index = object.ownerIndex_;
  std::unique_ptr<GameObject> owned = std::move(objects_[index]);
  // The last object fills the gap, so objects_ does not keep creation order. Removing index 1 of 5
  // moves the object at 4 to 1 and updates its ownerIndex_; the last object itself needs no move.
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->ownerIndex_ = index;
  }
  objects_.pop_back();
  // owned goes here, with its components
}

int World::CallOperation(GameObject& object, std::string_view name, const OpArg& arg) {
  Scratch scratch(*this);
  // The handles are taken up front because an operation may add or destroy components while the
  // loop runs.
  for (const auto& c : object.components_) scratch.items().push_back(c->handle());
  int offered = 0;
  int called = 0;
  for (const ObjectHandle h : scratch.items()) {
    Component* c = ResolveComponent(h);
    const Operation* op = c ? Operations::Find(*c, name) : nullptr;
    if (!op) continue;
    ++offered;
    if (Operations::Call(*c, *op, arg)) ++called;
  }
  // object can still be read here: with nothing offered, no operation ran that could have
  // destroyed it.
  if (offered == 0) {
    Log::Warning("no component of '" + object.name_ + "' offers operation '" + std::string(name) +
                 "'");
  }
  return called;
}

// The cast also yields null when the handle belongs to a GameObject, so callers need just one null
// test.
Component* World::ResolveComponent(ObjectHandle handle) const {
  return dynamic_cast<Component*>(slots_.Get(handle));
}

GameObject* World::ResolveObject(ObjectHandle handle) const {
  return dynamic_cast<GameObject*>(slots_.Get(handle));
}

}  // namespace eng
