#pragma once
// The named, typed variables one tree owner shares between its graph and the code of its object.
// The graph declares every variable; tasks reach theirs by index (bound when the graph is built),
// the code by name. A write by name to a variable the graph did not declare, or of another kind,
// changes nothing and returns false.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/agent_properties.h"
#include "engine/bt/bt_value.h"
#include "engine/core/ref.h"

namespace eng {
class Component;
}

namespace eng::bt {

class Blackboard {
 public:
  struct Variable {
    std::string name;
    VarType type;
    Value value;
    const AgentProperty* property = nullptr;  // reads and writes go to the agent
  };

  void Clear() { variables_.clear(); }
  int Declare(std::string name, VarType type, const AgentProperty* property = nullptr);
  // The component that property variables read through.
  void SetAgent(Component* agent) { agent_ = agent; }

  int Find(std::string_view name) const;  // -1 when not declared
  int count() const { return static_cast<int>(variables_.size()); }
  const Variable& variable(int index) const { return variables_.at(index); }

  Value Read(int index) const;
  void Write(int index, const Value& value);

  // --- by name, for the code of the owner's object ---
  bool SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // false when missing
  bool SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;  // 0 when missing
  bool SetVec3(std::string_view name, const Vec3& value);
  Vec3 GetVec3(std::string_view name) const;
  template <class E>
  bool SetEnum(std::string_view name, E value) {
    return SetNumber(name, VarKind::Enum, static_cast<std::int64_t>(value));
  }
  template <class E>
  E GetEnum(std::string_view name) const {
    const int i = FindKind(name, VarKind::Enum);
    return static_cast<E>(i < 0 ? 0 : Read(i).i);
  }
  template <class R>
  bool SetRecord(std::string_view name, std::shared_ptr<R> value) {
    const int i = FindRecord(name, RecordName<R>::value);
    if (i < 0) return false;
    Value v;
    v.record = std::move(value);
    Write(i, v);
    return true;
  }
  template <class R>
  std::shared_ptr<R> GetRecord(std::string_view name) const {
    const int i = FindRecord(name, RecordName<R>::value);
    return i < 0 ? nullptr : std::static_pointer_cast<R>(Read(i).record);
  }

 private:
  int FindKind(std::string_view name, VarKind kind) const;
  int FindRecord(std::string_view name, std::string_view recordName) const;
  bool SetNumber(std::string_view name, VarKind kind, std::int64_t value);

  std::vector<Variable> variables_;
  Ref<Component> agent_;
};

}  // namespace eng::bt
