#pragma once
// A named thing in a scene: a transform, an ordered list of components, a tag and a layer, and an
// active flag. Game objects are made and destroyed through the World.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/hook_mask.h"
#include "engine/core/object.h"

namespace eng {

class Scene;
class Transform;
class World;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31; anything else is refused with an error

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating wakes and enables what is below; deactivating disables it and stops the timed
  // routines of every component below.
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  World& world() const { return *world_; }

  // Constructs T with args, then runs Awake and OnEnable inside the call if the object is active
  // in a loaded scene; otherwise they run when it first is.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  // Attaches without running any hook (the data layer fills fields first, then World::AwakeTree).
  Component* AddComponentUnawakened(std::unique_ptr<Component> component, HookMask hooks);

  template <class T>
  T* GetComponent() const;
  template <class T>
  bool TryGetComponent(T*& out) const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;  // replaces out's contents
  // Self first, then the ancestors; inactive objects only with includeInactive.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  // Self first, then descendants depth first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

  int componentCount() const { return static_cast<int>(components_.size()); }
  Component& GetComponentAt(int index) const;  // out of range throws std::out_of_range
  // The hooks that some component of the object overrides, enabled or not: where a hook is
  // missing, no component here needs to be asked.
  HookMask componentHooks() const { return componentHooks_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  GameObject(World& world, std::string name);
  Component& Attach(std::unique_ptr<Component> component, HookMask hooks);
  void WakeAdded(Component& component);
  GameObject* ParentObject() const;
  int ChildObjectCount() const;
  GameObject& ChildObjectAt(int index) const;
  template <class T>
  T* FindInChildren(bool includeInactive) const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

  World* world_;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // the transform is first
  HookMask componentHooks_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  std::uint32_t ownerIndex_ = 0;  // place in the world's object list
};

// --- templates ---

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component types");
  static_assert(!std::is_same_v<T, Transform>, "every object already has its transform");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& component = *owned;
  Attach(std::move(owned), HookMaskOf<T>());
  WakeAdded(component);
  return component;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (T* match = dynamic_cast<T*>(c.get())) return match;
  }
  return nullptr;
}

template <class T>
bool GameObject::TryGetComponent(T*& out) const {
  out = GetComponent<T>();
  return out != nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  out.clear();
  for (const auto& c : components_) {
    if (T* match = dynamic_cast<T*>(c.get())) out.push_back(match);
  }
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* o = this; o; o = o->ParentObject()) {
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (T* match = o->GetComponent<T>()) return match;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  return FindInChildren<T>(includeInactive);
}

template <class T>
T* GameObject::FindInChildren(bool includeInactive) const {
  if (T* match = GetComponent<T>()) return match;
  for (int i = 0, n = ChildObjectCount(); i < n; ++i) {
    const GameObject& child = ChildObjectAt(i);
    if (!includeInactive && !child.activeInHierarchy_) continue;
    if (T* match = child.FindInChildren<T>(includeInactive)) return match;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  if (!includeInactive && !activeInHierarchy_) return;
  CollectInChildren<T>(out, includeInactive);
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  for (const auto& c : components_) {
    if (T* match = dynamic_cast<T*>(c.get())) out.push_back(match);
  }
  for (int i = 0, n = ChildObjectCount(); i < n; ++i) {
    const GameObject& child = ChildObjectAt(i);
    if (!includeInactive && !child.activeInHierarchy_) continue;
    child.CollectInChildren<T>(out, includeInactive);
  }
}

// --- Component shortcuts ---

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(T*& out) const {
  return gameObject_->TryGetComponent<T>(out);
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
  gameObject_->GetComponents<T>(out);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  gameObject_->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace eng
