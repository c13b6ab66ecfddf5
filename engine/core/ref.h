#pragma once
// A reference to a game object or component that reads as empty once the target is destroyed.
// Every reference that outlives the current call is a Ref; it costs three integers and two table
// reads. A Ref resolves through the world that holds its target: a Ref kept from a world that has
// gone reads empty.
#include <cstddef>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/slot_table.h"

namespace eng {

// T may be incomplete where the Ref is declared (a type holding a Ref to its own kind); it must be
// complete where the Ref is read.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? target->handle() : ObjectHandle{}) {}
  Ref(T& target) : handle_(target.handle()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : handle_(other.handle()) {}

  T* Get() const {
    static_assert(std::is_base_of_v<Object, T>, "Ref targets objects of the world");
    return static_cast<T*>(SlotTable::Resolve(handle_));
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  ObjectHandle handle() const { return handle_; }
  void Reset() { handle_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

 private:
  ObjectHandle handle_;
};

}  // namespace eng
