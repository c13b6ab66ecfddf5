/*
 * Holds the untemplated half of the object dumper and the registry of dump lists. An object is
 * either printed on one line as its text form or opened: recorded as visited, then written field
 * by field through its registered list, or with masked values when no list is found. The visited
 * set is passed by reference through the whole recursion, together with the depth, so nested calls
 * share what has already been dumped.
 */
#include "sdk/core/reflection/class_utility.h"

#include <map>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/data/asset.h"
#include "engine/data/object_dump.h"

namespace quarlo {
namespace {

// The dot is part of the test, so a name like "Engineer.Tool" does not count as an engine type.
constexpr std::string_view kEngineNamespace = "Eng.";

// Made at first use, because QUARLO_DUMP_FIELDS calls Add during static initialisation, when a
// file-level map here might not be constructed yet.
std::map<const eng::TypeInfo*, DumpRegistry::DumpFieldsFn>& Dumpers() {
  static std::map<const eng::TypeInfo*, DumpRegistry::DumpFieldsFn> dumpers;
  return dumpers;
}

std::string FullName(const eng::Object& object) {
  const eng::TypeInfo* type = object.Type();
  return type ? type->fullName : eng::TypeName(typeid(object));
}

}  // namespace

// The first list added for a type wins; a later one is dropped and gives false.
bool DumpRegistry::Add(const eng::TypeInfo& type, DumpFieldsFn dump) {
  return Dumpers().emplace(&type, dump).second;
}

DumpRegistry::DumpFieldsFn DumpRegistry::Find(const eng::TypeInfo& type) {
  if (const auto it = Dumpers().find(&type); it != Dumpers().end()) return it->second;
  // Searches depth first: a base and its own ancestors are tried before the next base in the list,
  // and the first hit is used.
  for (const eng::TypeInfo* base : type.bases) {
    if (DumpFieldsFn found = Find(*base)) return found;
  }
  return nullptr;
}

std::string ClassUtility::GetStringDebugData(const eng::Object* target) {
  if (!target) return "null";
  std::string text;
  // A fresh set for each dump, so circular marks never carry over from an earlier call.
  DumpVisited visited;
  AppendObjectFields(text, target, 0, visited);
  return StripLineEnds(std::move(text));
}

void ClassUtility::AppendObjectFields(std::string& builder, const eng::Object* target, int depth,
                                      DumpVisited& visited) {
  if (!target) return;
  // Comes before Visit, so simple objects are never recorded and print in full each time they are
  // met. It also takes every object whose Type() is null, which is why Type() can be dereferenced
  // further down.
  if (IsSimpleObject(*target)) {
    Indent(builder, depth);
    builder += ShortName(*target);
    builder += ": ";
    builder += TextForm(*target);
    builder += '\n';
    return;
  }
  // The cast to void gives the address of the most derived object, so one object reached through
  // different base pointers is still recognised.
  if (!Visit(builder, dynamic_cast<const void*>(target), typeid(*target), ShortName(*target), depth,
             visited)) {
    return;
  }
  eng::Object& object = const_cast<eng::Object&>(*target);  // the field list only reads here
  if (DumpRegistry::DumpFieldsFn dump = DumpRegistry::Find(*target->Type())) {
    DebugDataWriter writer(builder, depth, visited);
    dump(object, writer);
    return;
  }
  // No dump list: nothing of it was registered as safe to show.
  for (const std::string& line : eng::DumpFields(object)) {
    // Splits at the first ": " so that the name stays readable. In "key: abcd1234" the colon is at
    // 3, the first 5 characters are copied as they are and "abcd1234" is masked. A line without
    // the separator is masked whole.
    const std::size_t colon = line.find(": ");
    Indent(builder, depth);
    if (colon == std::string::npos) {
      builder += eng::MaskSecret(line);
    } else {
      builder.append(line, 0, colon + 2);
      builder += eng::MaskSecret(std::string_view(line).substr(colon + 2));
    }
    builder += '\n';
  }
}

// The caller has already written "name: " on this line, so nothing is indented here; the fields of
// an opened object go one level deeper.
void ClassUtility::AppendObjectValue(std::string& out, const eng::Object& value, int depth,
                                     DumpVisited& visited) {
  if (IsSimpleObject(value)) {
    out += TextForm(value);
    out += '\n';
    return;
  }
  out += ShortName(value);
  out += '\n';
  AppendObjectFields(out, &value, depth + 1, visited);
}

bool ClassUtility::IsSimpleObject(const eng::Object& object) {
  const eng::TypeInfo* type = object.Type();
  return !type || type->fullName.starts_with(kEngineNamespace);
}

std::string ClassUtility::TextForm(const eng::Object& object) {
  if (const auto* gameObject = dynamic_cast<const eng::GameObject*>(&object)) {
    return gameObject->name() + " (" + FullName(object) + ")";
  }
  if (const auto* component = dynamic_cast<const eng::Component*>(&object)) {
    return component->gameObject().name() + " (" + FullName(object) + ")";
  }
  if (const auto* asset = dynamic_cast<const eng::Asset*>(&object)) {
    return asset->name() + " (" + FullName(object) + ")";
  }
  return FullName(object);
}

std::string ClassUtility::StripLineEnds(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::string ClassUtility::ShortName(const eng::Object& object) {
  const eng::TypeInfo* type = object.Type();
  return type ? type->shortName : std::string(ShortTypeName(eng::TypeName(typeid(object))));
}

bool ClassUtility::Visit(std::string& out, const void* address, const std::type_info& type,
                         std::string_view shortName, int depth, DumpVisited& visited) {
  // The entry is made before the fields are written and is not removed afterwards. A cycle
  // therefore stops at its second arrival, and a shared object is opened once per dump.
  if (visited.emplace(address, std::type_index(type)).second) return true;
  Indent(out, depth);
  out += shortName;
  out += ": <circular-reference>\n";
  return false;
}

}  // namespace quarlo
