#pragma once
// A task parameter: a value given in the graph, or bound to a blackboard variable, in which case
// reads and writes go to the variable (both ways). Graphs write a bound parameter as
//   "target": {"bind": "target"}
// and a given one as its value: "idleTime": 2, "kind": "Strong", "clips": ["Idle", "Look"].
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/bt/blackboard.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/enum_registry.h"
#include "engine/data/type_registry.h"

namespace eng::bt {

// How a C++ type maps to a variable kind. Types without traits (text, clip lists) can only be
// given, never bound.
template <class T, class = void>
struct ValueTraits {
  static constexpr bool kBindable = false;
};

template <>
struct ValueTraits<bool> {
  static constexpr bool kBindable = true;
  static VarType Type() { return {VarKind::Bool, "bool"}; }
  static bool From(const Value& v) { return v.b; }
  static void To(Value& v, bool x) { v.b = x; }
};
template <>
struct ValueTraits<float> {
  static constexpr bool kBindable = true;
  static VarType Type() { return {VarKind::Float, "float"}; }
  static float From(const Value& v) { return v.f; }
  static void To(Value& v, float x) { v.f = x; }
};
template <>
struct ValueTraits<int> {
  static constexpr bool kBindable = true;
  static VarType Type() { return {VarKind::Int, "int"}; }
  static int From(const Value& v) { return static_cast<int>(v.i); }
  static void To(Value& v, int x) { v.i = x; }
};
template <>
struct ValueTraits<Vec3> {
  static constexpr bool kBindable = true;
  static VarType Type() { return {VarKind::Vec3, "vec3"}; }
  static Vec3 From(const Value& v) { return v.v; }
  static void To(Value& v, const Vec3& x) { v.v = x; }
};
template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr bool kBindable = true;
  static VarType Type() {
    const EnumInfo* info = EnumRegistry::Of<E>();
    VarType t{VarKind::Enum, info ? info->fullName : std::string("?")};
    t.enumInfo = info;
    return t;
  }
  static E From(const Value& v) { return static_cast<E>(v.i); }
  static void To(Value& v, E x) { v.i = static_cast<std::int64_t>(x); }
};
template <class C>
struct ValueTraits<Ref<C>> {
  static constexpr bool kBindable = true;
  static VarType Type() {
    if constexpr (std::is_same_v<C, Transform>) {
      return {VarKind::Object, kTransformTypeName};
    } else {
      const TypeInfo& info = TypeRegistry::Of<C>();
      VarType t{VarKind::Object, info.fullName};
      t.object = &info;
      return t;
    }
  }
  static Ref<C> From(const Value& v) {
    return Ref<C>(dynamic_cast<C*>(SlotTable::Resolve(v.object)));
  }
  static void To(Value& v, const Ref<C>& x) { v.object = x.handle(); }
};
template <class R>
struct ValueTraits<std::shared_ptr<R>> {
  static constexpr bool kBindable = true;
  static VarType Type() { return {VarKind::Record, RecordName<R>::value}; }
  static std::shared_ptr<R> From(const Value& v) { return std::static_pointer_cast<R>(v.record); }
  static void To(Value& v, const std::shared_ptr<R>& x) { v.record = x; }
};

template <class T>
class Param {
 public:
  Param() = default;
  Param(T value) : value_(std::move(value)) {}  // NOLINT: a given value reads naturally

  T Get() const {
    if constexpr (ValueTraits<T>::kBindable) {
      if (board_) return ValueTraits<T>::From(board_->Read(index_));
    }
    return value_;
  }
  void Set(const T& value) {
    if constexpr (ValueTraits<T>::kBindable) {
      if (board_) {
        Value v = board_->Read(index_);
        ValueTraits<T>::To(v, value);
        board_->Write(index_, v);
        return;
      }
    }
    value_ = value;
  }
  bool bound() const { return board_ != nullptr; }

  // Used by the graph builder.
  void Bind(Blackboard& board, int index) {
    board_ = &board;
    index_ = index;
  }
  T& given() { return value_; }

 private:
  T value_{};
  Blackboard* board_ = nullptr;  // the owner's own board: it outlives every task of the owner
  int index_ = -1;
};

// A set of clips a task picks from; the graph must give at least one.
struct ClipSet {
  std::vector<std::string> clips;
};

// A clip that a task's parameter names, and where the graph names it (file, graph, node and
// parameter): the data check looks for it in the clip tables of each owner's animation player.
struct GraphClip {
  std::string clip;
  std::string where;
};

}  // namespace eng::bt
