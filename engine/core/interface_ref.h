#pragma once
// A reference to a component by an interface it implements, for a field whose target's class
// lives in a library above the field's own. Like a Ref it reads as empty once the component is
// destroyed; the interface is found once, when the reference is set (or the data loads), so a
// read costs what a Ref read costs and casts nothing. Loading checks that the referenced
// component implements I.
#include <cstddef>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {

template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}
  template <class C>
  requires(std::is_base_of_v<Component, C>&& std::is_convertible_v<C*, I*>)
      InterfaceRef(C* component)
      : target_(component), interface_(component) {}
  template <class C>
  requires(std::is_base_of_v<Component, C>&& std::is_convertible_v<C*, I*>)
      InterfaceRef(const Ref<C>& component)
      : InterfaceRef(component.Get()) {}

  // The component as an I; empty when it is null or does not implement I.
  static InterfaceRef Of(Component* component) {
    InterfaceRef ref;
    if (I* found = dynamic_cast<I*>(component)) {
      ref.target_ = component;
      ref.interface_ = found;
    }
    return ref;
  }

  // The component behind an interface pointer (one that GetComponent<I> returned, say).
  static InterfaceRef OfInterface(I* found) {
    InterfaceRef ref;
    if (Component* component = dynamic_cast<Component*>(found)) {
      ref.target_ = component;
      ref.interface_ = found;
    }
    return ref;
  }

  // The cached pointer is only handed out while the handle still finds its component, so it
  // never outlives the object it points into.
  I* Get() const { return target_.Get() ? interface_ : nullptr; }
  Component* component() const { return target_.Get(); }
  explicit operator bool() const { return target_.Get() != nullptr; }
  I* operator->() const { return Get(); }
  I& operator*() const { return *Get(); }

  ObjectHandle handle() const { return target_.handle(); }
  void Reset() {
    target_.Reset();
    interface_ = nullptr;
  }

  friend bool operator==(const InterfaceRef& a, const InterfaceRef& b) {
    return a.target_ == b.target_;
  }

 private:
  Ref<Component> target_;
  I* interface_ = nullptr;
};

}  // namespace eng
