#pragma once
// The kinds of value a blackboard variable holds, and the value itself. A variable's type is its
// kind plus, for enums, objects and records, the registered full name, so that a graph that binds
// a knock-back parameter to a float variable is refused when it loads.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/slot_table.h"
#include "engine/math/vec3.h"

namespace eng {
struct TypeInfo;
struct EnumInfo;
}  // namespace eng

namespace eng::bt {

inline constexpr const char* kTransformTypeName = "Eng.Transform";

enum class VarKind : std::uint8_t { Bool, Float, Int, Enum, Vec3, Object, Record };

struct VarType {
  VarKind kind = VarKind::Bool;
  std::string name;                  // as graphs spell it: "bool", "Game.KnockBackType"
  const TypeInfo* object = nullptr;  // Object kind: the registered component type
  const EnumInfo* enumInfo = nullptr;

  // Whether a value of this type may stand where `wanted` is asked for: the same kind and, for
  // objects, this type or one derived from it.
  bool Fits(const VarType& wanted) const;
};

// Every kind in one plain record; only the member of the variable's kind is meaningful. Copying
// a record value shares it, it never allocates.
struct Value {
  bool b = false;
  float f = 0;
  std::int64_t i = 0;  // Int and Enum
  Vec3 v{};
  ObjectHandle object{};
  std::shared_ptr<void> record;
};

// "bool", "float", "int", "vec3", a registered enum, component or record name; a type nobody
// registered gives nullopt-like kind with an empty name.
bool ParseVarType(const std::string& name, VarType& out);

// Records (the hit record) are game types the engine does not know; each names itself once.
class RecordTypes {
 public:
  static void Add(std::string fullName);
  static bool Known(const std::string& fullName);
};

template <class R>
struct RecordName;  // specialised by SF_BT_RECORD_NAME: static constexpr const char* value

}  // namespace eng::bt

// In a header beside the record, outside any namespace.
#define SF_BT_RECORD_NAME(R, fullName)             \
  template <>                                      \
  struct eng::bt::RecordName<R> {                  \
    static constexpr const char* value = fullName; \
  }
