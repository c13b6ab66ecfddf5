#pragma once
// What the registry knows about one registered type: its names, where it sits among bases and
// interfaces, how to create one, which hooks a component overrides, and its one list of fields,
// turned into the operations the loaders, the dumps and the cloner need.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/hook_mask.h"

namespace eng {

class Object;
class CloneMap;
class FieldDumper;
class FieldNameLister;
class JsonFieldReader;

struct TypeInfo {
  std::string fullName;                // with namespace, as logs print it: "Game.PlayerController"
  std::string shortName;               // the last part: "PlayerController"
  std::vector<const TypeInfo*> bases;  // direct registered bases
  // Full names of the interfaces implemented here, their own base interfaces included. Those of
  // the bases are not repeated; IsA walks the bases for them.
  std::vector<std::string> interfaces;
  HookMask hooks;  // components only

  // Null for abstract types and types without a default constructor.
  std::unique_ptr<Object> (*create)() = nullptr;
  void (*readFields)(Object&, JsonFieldReader&) = nullptr;
  void (*dumpFields)(Object&, FieldDumper&) = nullptr;
  void (*listFields)(Object&, FieldNameLister&) = nullptr;
  // Copies every field of source onto target, both of this type.
  void (*copyFields)(Object& target, const Object& source, CloneMap&) = nullptr;

  bool IsAbstract() const { return create == nullptr; }
  // This type, one of its bases or one of their interfaces has that full name.
  bool IsA(std::string_view baseOrInterfaceName) const;
  bool IsA(const TypeInfo& base) const;
};

}  // namespace eng
