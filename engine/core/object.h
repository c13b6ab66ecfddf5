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
// The index and the table number share one word, so a handle is 8 bytes: a callback holding two
// Refs still fits the inline storage of a std::function. The slot table refuses an object or a
// world past these limits.
struct ObjectHandle {
  static constexpr unsigned kIndexBits = 22;
  static constexpr unsigned kTableBits = 32 - kIndexBits;
  static constexpr std::uint32_t kIndexLimit = std::uint32_t{1} << kIndexBits;  // indexes below
  static constexpr std::uint32_t kTableLimit = std::uint32_t{1} << kTableBits;  // numbers below

  std::uint32_t index : kIndexBits = 0;
  std::uint32_t table : kTableBits = 0;  // 0: no table
  std::uint32_t generation = 0;          // 0: no object

  friend constexpr bool operator==(ObjectHandle a, ObjectHandle b) = default;
};
static_assert(sizeof(ObjectHandle) == 8);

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
