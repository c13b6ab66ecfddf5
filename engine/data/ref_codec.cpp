/*
 * Parses, resolves and prints references to objects and components for the Ref and InterfaceRef
 * codecs. Reading yields only an id and perhaps a type; the codecs defer the rest, and
 * FindReferencedComponent runs once the target object is known.
 */
#include "engine/data/ref_codec.h"

#include "engine/data/json_file.h"

namespace eng::codec {
namespace {

const nlohmann::json* StringMember(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? &*it : nullptr;
}

}  // namespace

ReferenceSink& ReferencesOf(LoadContext& ctx) {
  if (ctx.References() == nullptr) {
    ctx.Fail("object and component references work only inside templates and scenes");
  }
  return *ctx.References();
}

std::string ReadObjectReference(const nlohmann::json& j, LoadContext& ctx) {
  // The size test refuses extra keys: {"object": "a", "type": "b"} fails.
  const nlohmann::json* id = j.is_object() && j.size() == 1 ? StringMember(j, "object") : nullptr;
  if (!id) ctx.Fail("expected {\"object\": \"id\"} or null, got " + DescribeJson(j));
  return id->get<std::string>();
}

ComponentReference ReadComponentReference(const nlohmann::json& j, LoadContext& ctx) {
  const nlohmann::json* id = j.is_object() ? StringMember(j, "component") : nullptr;
  const nlohmann::json* type = j.is_object() ? StringMember(j, "type") : nullptr;
  // A "type" that is not a string leaves type null, so one key is expected, two are found and the
  // reference is rejected rather than read as untyped.
  const std::size_t expectedSize = type ? 2 : 1;
  if (!id || j.size() != expectedSize) {
    ctx.Fail("expected {\"component\": \"id\", \"type\": \"Full.Name\"} or null, got " +
             DescribeJson(j));
  }
  ComponentReference out{id->get<std::string>(), nullptr};
  if (type) {
    out.type = TypeRegistry::Find(type->get<std::string>());
    if (!out.type) ctx.Fail("unknown type \"" + type->get<std::string>() + "\"");
  }
  return out;
}

// Takes the first component, in index order, that passes isT and, if type is given, is registered
// as that type or one derived from it.
Component* FindReferencedComponent(GameObject& object, const TypeInfo* type,
                                   bool (*isT)(Component&)) {
  for (int i = 0; i < object.componentCount(); ++i) {
    Component& c = object.GetComponentAt(i);
    if (!isT(c)) continue;
    if (type && !(c.Type() && c.Type()->IsA(*type))) continue;
    return &c;
  }
  return nullptr;
}

void WriteObjectReference(const GameObject* target, std::string& out) {
  if (!target) {
    out += "null";
    return;
  }
  out += "object ";
  WriteQuoted(target->name(), out);
}

void WriteComponentReference(const Component* target, std::string& out) {
  if (!target) {
    out += "null";
    return;
  }
  WriteObjectReference(&target->gameObject(), out);
  // A component without a registered type is written as its object alone.
  if (target->Type()) out += " component " + target->Type()->fullName;
}

}  // namespace eng::codec
