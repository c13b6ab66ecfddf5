/*
 * Names the types of graph variables and decides which type may stand in for another. ParseVarType
 * turns a spelled name into a VarType by asking the enum, record and component registries in turn,
 * and Fits then compares two such types. Record names live in one process-wide set that
 * RecordTypes fills and reads, so a record must be added before a graph that uses it is parsed.
 */
#include "engine/bt/bt_value.h"

#include <set>

#include "engine/data/enum_registry.h"
#include "engine/data/type_info.h"
#include "engine/data/type_registry.h"

namespace eng::bt {
namespace {

// Built on the first call, so a registration that runs during static initialisation finds the set
// ready.
std::set<std::string, std::less<>>& Records() {
  static std::set<std::string, std::less<>> names;
  return names;
}

}  // namespace

bool VarType::Fits(const VarType& wanted) const {
  // Kinds are never converted: an int does not fit a float.
  if (kind != wanted.kind) return false;
  switch (kind) {
    case VarKind::Object:
      if (object && wanted.object) return object->IsA(*wanted.object);
      return name == wanted.name;  // the transform, which is no registered type
    case VarKind::Enum:
    case VarKind::Record:
      return name == wanted.name;
    default:
      return true;
  }
}

bool ParseVarType(const std::string& name, VarType& out) {
  // Clears what an earlier parse left. On failure the name stays filled in and the kind is the
  // default Bool, so callers must look at the result.
  out = VarType{};
  out.name = name;
  if (name == "bool") {
    out.kind = VarKind::Bool;
  } else if (name == "float") {
    out.kind = VarKind::Float;
  } else if (name == "int") {
    out.kind = VarKind::Int;
  } else if (name == "vec3") {
    out.kind = VarKind::Vec3;
  } else if (name == kTransformTypeName) {
    out.kind = VarKind::Object;
  } else if (const EnumInfo* e = EnumRegistry::Find(name)) {
    out.kind = VarKind::Enum;
    out.enumInfo = e;
  } else if (RecordTypes::Known(name)) {
    out.kind = VarKind::Record;
  } else if (const TypeInfo* t = TypeRegistry::Find(name); t && t->IsA("Eng.Component")) {
    out.kind = VarKind::Object;
    out.object = t;
  } else {
    return false;
  }
  return true;
}

void RecordTypes::Add(std::string fullName) { Records().insert(std::move(fullName)); }
bool RecordTypes::Known(const std::string& fullName) { return Records().count(fullName) > 0; }

}  // namespace eng::bt
