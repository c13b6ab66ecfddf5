/*
 * Builds trees from JSON nodes in two phases. BuildRoot goes through Create, which makes the
 * object, and Fill, which sets its properties, adds its components and calls Create again for each
 * child. Reference fields met on the way land in pending_ through Defer, while ids_ gathers the
 * objects that have an id. Finish, called after the last root, joins the two; until it succeeds,
 * the destructor takes down the recorded roots.
 */
#include "engine/data/object_tree_builder.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/data_error.h"
#include "engine/data/engine_types.h"
#include "engine/data/field_codec.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/json_file.h"
#include "engine/data/type_registry.h"

namespace eng {
namespace {

// Fill rejects a node with a key outside this list, so a new node property must be added here as
// well as read there.
constexpr std::array<std::string_view, 10> kNodeKeys = {
    "name",     "id",       "tag",   "layer",      "active",
    "position", "rotation", "scale", "components", "children"};
constexpr std::array<std::string_view, 3> kComponentKeys = {"type", "enabled", "fields"};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

template <std::size_t N>
void RejectUnknownKeys(const nlohmann::json& j, const std::array<std::string_view, N>& known,
                       const LoadContext& ctx) {
  for (const auto& [key, value] : j.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      ctx.Fail("unknown key " + Quoted(key));
    }
  }
}

// Null means the key is absent; a key holding JSON null still gives a pointer. The pointer is into
// j and lives no longer than it.
const nlohmann::json* Member(const nlohmann::json& j, std::string_view key) {
  const auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

// An absent key leaves out untouched, so callers put the default or current value in it first.
template <class T>
void ReadMember(const nlohmann::json& node, std::string_view key, T& out, LoadContext& ctx) {
  if (const nlohmann::json* value = Member(node, key)) {
    LoadContext::FieldScope scope(ctx, key);
    FieldCodec<T>::Read(*value, out, ctx);
  }
}

const nlohmann::json& ArrayMember(const nlohmann::json& node, std::string_view key,
                                  LoadContext& ctx) {
  // Static because a reference to it is returned when the key is absent.
  static const nlohmann::json kEmpty = nlohmann::json::array();
  const nlohmann::json* value = Member(node, key);
  if (!value) return kEmpty;
  if (!value->is_array()) {
    LoadContext::FieldScope scope(ctx, key);
    ctx.Fail("expected an array, got " + DescribeJson(*value));
  }
  return *value;
}

}  // namespace

ObjectTreeBuilder::ObjectTreeBuilder(World& world, std::string display)
    : world_(world), display_(std::move(display)) {}

// Reached with finished_ still false when a build or Finish threw, or Finish was not called. Only
// roots are listed, since children go with their root; the newest goes first.
ObjectTreeBuilder::~ObjectTreeBuilder() {
  if (finished_) return;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) world_.DestroyImmediate(**it);
}

GameObject& ObjectTreeBuilder::BuildRoot(const nlohmann::json& node, Transform* parent,
                                         const std::string& defaultName) {
  return Create(node, nullptr, defaultName, parent, nullptr);
}

GameObject& ObjectTreeBuilder::BuildRoot(const nlohmann::json& node, Scene& scene) {
  return Create(node, nullptr, "GameObject", nullptr, &scene);
}

// Errors here name the parent, as the node's own name is not read yet; a root has no owner in its
// messages. Fill then makes a context with the full path.
GameObject& ObjectTreeBuilder::Create(const nlohmann::json& node, const std::string* parentPath,
                                      const std::string& defaultName, Transform* parent,
                                      Scene* scene) {
  LoadContext ctx(world_.data(), display_, parentPath ? "object " + Quoted(*parentPath) : "");
  if (!node.is_object()) ctx.Fail("expected an object node, got " + DescribeJson(node));
  std::string name = defaultName;
  ReadMember(node, "name", name, ctx);
  const std::string path = parentPath ? *parentPath + "/" + name : name;
  GameObject& object =
      scene ? world_.CreateGameObject(name, *scene) : world_.CreateGameObject(name, parent);
  // Recorded before Fill, so that a throw while filling still leaves the root where the destructor
  // finds it.
  if (!parentPath) roots_.push_back(&object);
  Fill(object, node, path);
  return object;
}

void ObjectTreeBuilder::Fill(GameObject& object, const nlohmann::json& node,
                             const std::string& path) {
  LoadContext ctx(world_.data(), display_, "object " + Quoted(path));
  RejectUnknownKeys(node, kNodeKeys, ctx);

  // Inactive first, while nothing is attached: nothing below must wake with the tree.
  bool active = true;
  ReadMember(node, "active", active, ctx);
  if (!active) object.SetActive(false);

  std::string id;
  ReadMember(node, "id", id, ctx);
  // Leaving out "id" is fine, but a present one must be non-empty and unique across all roots of
  // this builder, or a reference to it would be ambiguous.
  if (Member(node, "id")) {
    LoadContext::FieldScope scope(ctx, "id");
    if (id.empty()) ctx.Fail("an id must not be empty");
    if (!ids_.emplace(id, &object).second) ctx.Fail("id " + Quoted(id) + " is used twice");
  }

  std::string tag = object.tag();
  ReadMember(node, "tag", tag, ctx);
  object.SetTag(std::move(tag));

  // Read by hand rather than with ReadMember because the file holds a name that must be turned
  // into an index; a negative index means no layer has that name.
  if (const nlohmann::json* layer = Member(node, "layer")) {
    LoadContext::FieldScope scope(ctx, "layer");
    const std::string layerName = codec::ReadString(*layer, ctx);
    const int index = Layers::NameToLayer(world_, layerName);
    if (index < 0) ctx.Fail("unknown layer " + Quoted(layerName));
    object.SetLayer(index);
  }

  // Starts from the values the new object has, so a node giving only "position" keeps its rotation
  // and scale. All three are local to the parent.
  Transform& t = object.transform();
  Vec3 position = t.localPosition();
  Quat rotation = t.localRotation();
  Vec3 scale = t.localScale();
  ReadMember(node, "position", position, ctx);
  ReadMember(node, "rotation", rotation, ctx);
  ReadMember(node, "scale", scale, ctx);
  t.SetLocalPosition(position);
  t.SetLocalRotation(rotation);
  t.SetLocalScale(scale);

  const nlohmann::json& components = ArrayMember(node, "components", ctx);
  for (std::size_t i = 0; i < components.size(); ++i) AddComponent(object, components[i], path, i);

  const nlohmann::json& children = ArrayMember(node, "children", ctx);
  if (children.empty()) return;
  // Each level is a few frames of stack; a runaway file must fail, not overflow it.
  if (depth_ >= kMaxDepth) {
    ctx.Fail("children nested deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  // depth_ counts the levels of children under construction: 0 for a root, 1 for its children. A
  // node at depth 256 may exist but may not have children.
  ++depth_;
  for (const nlohmann::json& child : children) {
    Create(child, &path, "GameObject", &object.transform(), nullptr);
  }
  --depth_;
}

void ObjectTreeBuilder::AddComponent(GameObject& object, const nlohmann::json& entry,
                                     const std::string& path, std::size_t index) {
  // Passing this as the sink is what lets reference fields reach Defer. The owner is the
  // component's index until its type is known, then the type's full name.
  LoadContext ctx(world_.data(), display_,
                  "object " + Quoted(path) + " component " + std::to_string(index), this);
  if (!entry.is_object()) ctx.Fail("expected an object, got " + DescribeJson(entry));
  RejectUnknownKeys(entry, kComponentKeys, ctx);
  const nlohmann::json* typeName = Member(entry, "type");
  if (!typeName || !typeName->is_string()) ctx.Fail("needs a \"type\" that is a string");
  const TypeInfo* type = TypeRegistry::Find(typeName->get<std::string>());
  if (!type) ctx.Fail("unknown type " + Quoted(typeName->get<std::string>()));
  ctx.SetOwner("object " + Quoted(path) + " component " + Quoted(type->fullName));
  if (!type->IsA(ComponentType())) ctx.Fail("type " + type->fullName + " is not a component");
  if (type->IsAbstract()) ctx.Fail("type " + type->fullName + " is abstract");

  // made keeps ownership until the cast has succeeded, so an object of the wrong class is freed
  // when Fail throws. After release, the pointer goes straight into a new unique_ptr for the game
  // object.
  std::unique_ptr<Object> made = type->create();
  auto* component = dynamic_cast<Component*>(made.get());
  if (!component) ctx.Fail("type " + type->fullName + " made no component");
  made.release();
  Component* added =
      object.AddComponentUnawakened(std::unique_ptr<Component>(component), type->hooks);
  if (!added) ctx.Fail("type " + type->fullName + " cannot be added to an object");
  Component& attached = *added;

  bool enabled = true;
  ReadMember(entry, "enabled", enabled, ctx);
  if (!enabled) attached.SetEnabled(false);

  const nlohmann::json* fields = Member(entry, "fields");
  if (!fields) return;
  if (!fields->is_object()) {
    ctx.Fail("\"fields\" must be an object, got " + DescribeJson(*fields));
  }
  // A type without a field reader accepts "fields": {} but fails on the first key of anything
  // fuller.
  if (!type->readFields) {
    if (fields->empty()) return;
    LoadContext::FieldScope scope(ctx, fields->begin().key());
    ctx.Fail("no such field");
  }
  JsonFieldReader reader(*fields, ctx);
  type->readFields(attached, reader);
  reader.RejectUnknown();
}

// The context is stored by value, because the caller's field path shrinks again when its scopes
// end; the copy still names the field if binding fails in Finish.
void ObjectTreeBuilder::Defer(std::string id, const LoadContext& where,
                              std::function<std::string(GameObject&)> bind) {
  pending_.push_back({std::move(id), where, std::move(bind)});
}

// Binds in the order the references were deferred. An unknown id or a non-empty text from bind
// throws with finished_ still false, so even trees already bound are destroyed.
void ObjectTreeBuilder::Finish() {
  for (const Pending& p : pending_) {
    const auto it = ids_.find(p.id);
    if (it == ids_.end()) p.where.Fail("no object with id " + Quoted(p.id) + " in this file");
    const std::string problem = p.bind(*it->second);
    if (!problem.empty()) p.where.Fail(problem);
  }
  pending_.clear();
  finished_ = true;
}

}  // namespace eng
