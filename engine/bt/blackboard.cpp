/*
 * Keeps the variables in a list and routes each access to the stored value or, for a variable with
 * a property, to the agent component. The accessors by name find an index by name and kind, then
 * go through Read and Write, so callers need not know which sort they touch.
 */
#include "engine/bt/blackboard.h"

#include "engine/core/component.h"

namespace eng::bt {

// The returned index is a position in the list, so it holds only until Clear. Names are not
// checked for repeats: Find stops at the first.
int Blackboard::Declare(std::string name, VarType type, const AgentProperty* property) {
  variables_.push_back({std::move(name), std::move(type), Value{}, property});
  return count() - 1;
}

int Blackboard::Find(std::string_view name) const {
  for (int i = 0; i < count(); ++i) {
    if (variables_[i].name == name) return i;
  }
  return -1;
}

Value Blackboard::Read(int index) const {
  const Variable& var = variables_.at(index);
  if (var.property) {
    const Component* agent = agent_.Get();
    // With the agent gone, a property variable reads as an empty Value.
    return agent ? var.property->get(*agent) : Value{};
  }
  return var.value;
}

void Blackboard::Write(int index, const Value& value) {
  Variable& var = variables_.at(index);
  if (var.property) {
    Component* agent = agent_.Get();
    // Without a live agent or a setter the write is dropped. The setters by name still return true
    // then, as that only says the variable was found.
    if (agent && var.property->set) var.property->set(*agent, value);
    return;
  }
  var.value = value;
}

int Blackboard::FindKind(std::string_view name, VarKind kind) const {
  const int i = Find(name);
  return i >= 0 && variables_[i].type.kind == kind ? i : -1;
}

int Blackboard::FindRecord(std::string_view name, std::string_view recordName) const {
  const int i = FindKind(name, VarKind::Record);
  return i >= 0 && variables_[i].type.name == recordName ? i : -1;
}

bool Blackboard::SetNumber(std::string_view name, VarKind kind, std::int64_t value) {
  const int i = FindKind(name, kind);
  if (i < 0) return false;
  // Reading first keeps the other fields of the Value; only the number is replaced.
  Value v = Read(i);
  v.i = value;
  Write(i, v);
  return true;
}

bool Blackboard::SetBool(std::string_view name, bool value) {
  const int i = FindKind(name, VarKind::Bool);
  if (i < 0) return false;
  Value v;
  v.b = value;
  Write(i, v);
  return true;
}

bool Blackboard::GetBool(std::string_view name) const {
  const int i = FindKind(name, VarKind::Bool);
  return i >= 0 && Read(i).b;
}

bool Blackboard::SetFloat(std::string_view name, float value) {
  const int i = FindKind(name, VarKind::Float);
  if (i < 0) return false;
  Value v;
  v.f = value;
  Write(i, v);
  return true;
}

float Blackboard::GetFloat(std::string_view name) const {
  const int i = FindKind(name, VarKind::Float);
  return i < 0 ? 0.0f : Read(i).f;
}

bool Blackboard::SetVec3(std::string_view name, const Vec3& value) {
  const int i = FindKind(name, VarKind::Vec3);
  if (i < 0) return false;
  Value v;
  v.v = value;
  Write(i, v);
  return true;
}

Vec3 Blackboard::GetVec3(std::string_view name) const {
  const int i = FindKind(name, VarKind::Vec3);
  return i < 0 ? Vec3{} : Read(i).v;
}

}  // namespace eng::bt
