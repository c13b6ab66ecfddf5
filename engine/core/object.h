#pragma once
// The common base of everything the type registry creates: components, game objects and settings
// assets. It carries only the object's handle in the world's slot table, so that a Ref can be made
// from a plain pointer without a lookup.
#include <cstdint>

namespace eng {

struct TypeInfo;

// The number of the slot table (of its world) that holds the object, an index into it and the
// generation the slot had when the object took it. Generations are unique across all worlds of a
// run, so a handle never matches a later object, even in a world that took over the table number.
struct ObjectHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no object
  std::uint32_t table = 0;       // 0: no table

  friend constexpr bool operator==(ObjectHandle a, ObjectHandle b) = default;
};

class Object {
 public:
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The registered type, or nullptr for types the registry does not know.
  virtual const TypeInfo* Type() const { return nullptr; }

  // No serialized fields of its own; a registered type lists its fields in its own Fields, calling
  // its base's first, so every type can call Base::Fields(v) whatever its base.
  template <class V>
  void Fields(V&) {}

  // Empty for objects outside any world (settings assets).
  ObjectHandle handle() const { return handle_; }

 protected:
  Object() = default;

 private:
  friend class SlotTable;
  ObjectHandle handle_;
};

}  // namespace eng
