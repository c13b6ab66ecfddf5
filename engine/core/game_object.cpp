/*
 * Holds an object's components and tells the world when the object changes. A new component goes
 * through Attach, which links it to the object and registers it; waking it is a separate call,
 * WakeAdded. Parent and children are read through transform_, which holds the hierarchy.
 */
#include "engine/core/game_object.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace eng {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0..31");
    return;
  }
  if (layer_ == layer) return;
  layer_ = layer;
  transform_->NotifyWatchers();  // physics hands layers over only when told
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the world is told, so ActiveChanged can compare the state in the hierarchy before
  // and after the switch.
  const bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  world_->ActiveChanged(*this, wasActive);
}

Component* GameObject::AddComponentUnawakened(std::unique_ptr<Component> component,
                                              HookMask hooks) {
  if (!component) return nullptr;
  // The object already has its one transform. A refused component is destroyed on return, since
  // this call took ownership of it.
  if (dynamic_cast<Transform*>(component.get())) {
    Log::Error("'" + name_ + "' already has its transform");
    return nullptr;
  }
  return &Attach(std::move(component), hooks);
}

Component& GameObject::GetComponentAt(int index) const {
  if (index < 0 || index >= componentCount()) {
    throw std::out_of_range("component index " + std::to_string(index) + " of '" + name_ +
                            "' (has " + std::to_string(componentCount()) + ")");
  }
  return *components_[static_cast<std::size_t>(index)];
}

Component& GameObject::Attach(std::unique_ptr<Component> component, HookMask hooks) {
  // Owner and hooks are set before Register, which receives the component in that state. Moving
  // the unique_ptr into the list afterwards does not move the component itself, so its address
  // stays the same.
  component->gameObject_ = this;
  component->hooks_ = hooks;
  componentHooks_ = HookMask(componentHooks_.bits() | hooks.bits());
  world_->Register(*component);
  components_.push_back(std::move(component));
  return *components_.back();
}

void GameObject::WakeAdded(Component& component) { world_->WakeAdded(component); }

GameObject* GameObject::ParentObject() const {
  return transform_->parent_ ? &transform_->parent_->gameObject() : nullptr;
}

int GameObject::ChildObjectCount() const { return transform_->childCount(); }

GameObject& GameObject::ChildObjectAt(int index) const {
  // The index must lie in 0..ChildObjectCount() - 1; a negative one would turn into a huge value
  // in the cast.
  return transform_->children_[static_cast<std::size_t>(index)]->gameObject();
}

}  // namespace eng
