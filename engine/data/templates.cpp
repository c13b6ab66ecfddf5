/*
 * Keeps an index of template files in each data set and builds object trees, either from such a
 * file or by copying a live tree. The Instantiate calls wrap either source as an ObjectTemplate
 * and hand it to the world, while InstantiateAt builds, places and wakes the tree itself. A file
 * is parsed when its tree is first built, and the parsed JSON then stays in its index entry.
 * Copying takes two passes: all objects and components are made and recorded in a map first, then
 * field values are copied through that map.
 */
#include "engine/data/templates.h"

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/data_set.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object_template.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/clone_map.h"
#include "engine/data/data_error.h"
#include "engine/data/data_files.h"
#include "engine/data/json_file.h"
#include "engine/data/object_tree_builder.h"
#include "engine/data/type_info.h"

namespace eng {
namespace {

struct Entry {
  std::filesystem::path path;
  std::string display;
  std::optional<nlohmann::json> tree;  // parsed at first use
};

// The templates of one data set.
struct Index {
  // The transparent comparison lets a string_view be looked up without making a string, and the
  // map's order is what gives Names its sorted result.
  std::map<std::string, Entry, std::less<>> byName;
};

// Reads never add the part: a set nothing was indexed into has no templates.
Index* FindIndex(const DataSet& data) { return data.FindPart<Index>(); }

// The pointer survives the adding of other names, since map nodes do not move, but SetDataDir and
// Reset end it by clearing the map.
Entry* FindEntry(const DataSet& data, std::string_view name) {
  Index* index = FindIndex(data);
  if (!index) return nullptr;
  const auto it = index->byName.find(name);
  return it == index->byName.end() ? nullptr : &it->second;
}

const nlohmann::json& TreeOf(Entry& e) {
  // If the read throws, tree stays empty and the next use tries the file again.
  if (!e.tree) e.tree = ReadJsonFile(e.path, e.display);
  return *e.tree;
}

GameObject& BuildTree(World& world, Transform* parent, std::string_view name, Entry& e) {
  ObjectTreeBuilder builder(world, e.display);
  GameObject& root = builder.BuildRoot(TreeOf(e), parent, std::string(name));
  builder.Finish();
  return root;
}

class JsonTemplate final : public ObjectTemplate {
 public:
  // Holds a view of the name and a reference to the index entry, so it must not outlive the
  // caller's name or a change of the index; the callers below use it as a temporary within one
  // call.
  JsonTemplate(std::string_view name, Entry& entry) : name_(name), entry_(entry) {}
  GameObject& Build(World& world, Transform* parent) const override {
    return BuildTree(world, parent, name_, entry_);
  }

 private:
  std::string_view name_;
  Entry& entry_;
};

class TreeCloneMap final : public CloneMap {
 public:
  GameObject* Map(GameObject* original) const override { return Lookup(objects, original); }
  Component* Map(Component* original) const override { return Lookup(components, original); }

  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;
  // Kept beside the maps so that fields are copied in the order the components were made, not in
  // hash order.
  std::vector<std::pair<Component*, const Component*>> copies;  // clone, original

 private:
  // Whatever was not copied comes back unchanged, which keeps references out of the tree pointing
  // where they did. Null is never a key, so it stays null.
  template <class T>
  static T* Lookup(const std::unordered_map<const T*, T*>& map, T* original) {
    const auto it = map.find(original);
    return it == map.end() ? original : it->second;
  }
};

// A copy of one component without its field values, or nullptr (logged) when its type cannot be
// made from the registry.
std::unique_ptr<Component> MakeCopy(const Component& original) {
  const TypeInfo* type = original.Type();
  const std::string where = "\"" + original.gameObject().name() + "\"";
  // A type can be registered and still have no create, when it is abstract or has no default
  // constructor; it is refused here too.
  if (!type || !type->create) {
    Log::Error("cannot copy a component of an unregistered type on " + where);
    return nullptr;
  }
  std::unique_ptr<Object> made = type->create();
  // A subclass without its own registration would be copied as its base.
  if (typeid(*made) != typeid(original)) {
    Log::Error("cannot copy a component on " + where + ": its class has no registration of its " +
               "own (it reports " + type->fullName + ")");
    return nullptr;
  }
  // The typeid test has shown that made has the original's exact class, so the cast finds its
  // Component part.
  return std::unique_ptr<Component>(dynamic_cast<Component*>(made.release()));
}

// Copies one object and, by recursion, everything below it, adding each original and its copy to
// map. Field values are left to the caller, because a field may refer to an object that has no
// copy yet.
GameObject& CloneNode(World& world, const GameObject& original, Transform* parent,
                      TreeCloneMap& map) {
  // Taken first: the copy may be placed under the original itself.
  const std::vector<Transform*> children = original.transform().children();
  GameObject& copy = world.CreateGameObject(original.name(), parent);
  if (!original.activeSelf()) copy.SetActive(false);
  copy.SetTag(original.tag());
  copy.SetLayer(original.layer());
  const Transform& from = original.transform();
  Transform& to = copy.transform();
  to.SetLocalPosition(from.localPosition());
  to.SetLocalRotation(from.localRotation());
  to.SetLocalScale(from.localScale());
  map.objects.emplace(&original, &copy);
  // The new object already has its transform, so the pair is recorded here and the loop below
  // skips it. Without this entry, a copied field that refers to a transform in the tree would keep
  // pointing at the original's.
  map.components.emplace(&from, &to);
  for (int i = 0; i < original.componentCount(); ++i) {
    const Component& c = original.GetComponentAt(i);
    if (&c == &from) continue;
    std::unique_ptr<Component> made = MakeCopy(c);
    if (!made) continue;
    // MakeCopy gave a component, so c.Type() is known not to be null here.
    Component* attached = copy.AddComponentUnawakened(std::move(made), c.Type()->hooks);
    if (!attached) continue;  // refused and logged by the object
    if (!c.enabled()) attached->SetEnabled(false);
    // A component that was skipped above gets no entry, so copied fields that refer to it still
    // point at the original.
    map.components.emplace(&c, attached);
    map.copies.emplace_back(attached, &c);
  }
  for (const Transform* child : children) {
    CloneNode(world, child->gameObject(), &to, map);
  }
  return copy;
}

class CloneTemplate final : public ObjectTemplate {
 public:
  explicit CloneTemplate(GameObject& original) : original_(original) {}
  GameObject& Build(World& world, Transform* parent) const override {
    TreeCloneMap map;
    GameObject& root = CloneNode(world, original_, parent, map);
    try {
      // Every copy exists by now, so a field of the first component that refers to the last one is
      // remapped too. A type without Fields has no copyFields, and its copy keeps the values it
      // was created with.
      for (const auto& [copy, source] : map.copies) {
        if (copy->Type()->copyFields) copy->Type()->copyFields(*copy, *source, map);
      }
    } catch (...) {
      // A half-filled tree must not stay in the world, so it goes before the error travels on.
      world.DestroyImmediate(root);
      throw;
    }
    return root;
  }

 private:
  GameObject& original_;
};

// A tree made in world may only go under a parent of that world.
void CheckParent(const World& world, const Transform* parent, std::string_view what) {
  // No parent passes, as the tree then stands at the top of world.
  if (parent && &parent->world() != &world) {
    throw std::logic_error("Templates: \"" + std::string(what) + "\" cannot be made under \"" +
                           parent->gameObject().name() + "\" of another world");
  }
}

Entry* FindOrWarn(const World& world, std::string_view name) {
  Entry* e = FindEntry(world.data(), name);
  if (!e) Log::Warning("object template \"" + std::string(name) + "\" not found");
  return e;
}

}  // namespace

void Templates::SetDataDir(World& world, const std::filesystem::path& dataDir,
                           std::vector<std::string>* errors) {
  Index& index = world.data().Part<Index>();
  // The whole index is replaced, not merged. Entries and parsed trees from an earlier directory
  // are gone even if the scan below throws.
  index.byName.clear();
  for (const DataFile& file : ListDataFiles(dataDir, "templates")) {
    // Subdirectories do not count towards the name: a/Thug.json and b/Thug.json are both "Thug".
    // The one listed first keeps the name, and the other is reported with both paths. Without an
    // errors list the throw ends the scan, leaving the files indexed so far.
    const std::string name = file.path.stem().string();
    const auto [it, added] = index.byName.try_emplace(name, Entry{file.path, file.display, {}});
    if (added) continue;
    const std::string line =
        file.display + ": template \"" + name + "\" is already defined in " + it->second.display;
    if (!errors) throw DataError(line);
    errors->push_back(line);
  }
}

void Templates::Reset(World& world) {
  // Goes through FindIndex so that resetting a data set without an index does not create one.
  if (Index* index = FindIndex(world.data())) index->byName.clear();
}

bool Templates::Exists(const World& world, std::string_view name) {
  return Exists(world.data(), name);
}

bool Templates::Exists(const DataSet& data, std::string_view name) {
  return FindEntry(data, name) != nullptr;
}

TemplateRef Templates::Find(const World& world, std::string_view name) {
  return Exists(world, name) ? TemplateRef(std::string(name)) : TemplateRef();
}

std::vector<std::string> Templates::Names(const World& world) {
  std::vector<std::string> out;
  if (const Index* index = FindIndex(world.data())) {
    for (const auto& [name, entry] : index->byName) out.push_back(name);
  }
  return out;
}

GameObject* Templates::Instantiate(World& world, std::string_view name, const Vec3& position,
                                   const Quat& rotation, Transform* parent) {
  // Checked before the lookup, so a parent of another world throws even when the name is unknown.
  CheckParent(world, parent, name);
  Entry* e = FindOrWarn(world, name);
  if (!e) return nullptr;
  return &world.Instantiate(JsonTemplate(name, *e), position, rotation, parent);
}

GameObject* Templates::Instantiate(World& world, const TemplateRef& ref, const Vec3& position,
                                   const Quat& rotation, Transform* parent) {
  if (!ref) {
    Log::Warning("an empty template reference was instantiated");
    return nullptr;
  }
  return Instantiate(world, ref.name(), position, rotation, parent);
}

// Builds directly instead of going through World::Instantiate, which takes a rotation up front;
// the one needed here is known only once the root has been built from its file.
GameObject* Templates::InstantiateAt(World& world, std::string_view name, const Vec3& position,
                                     Transform* parent) {
  CheckParent(world, parent, name);
  Entry* e = FindOrWarn(world, name);
  if (!e) return nullptr;
  GameObject& root = JsonTemplate(name, *e).Build(world, parent);
  // The file's rotation is the root's local one; it is meant in the world, as without a parent.
  root.transform().SetPositionAndRotation(position, root.transform().localRotation());
  // Waking comes after placing, so that Awake already sees the final position and rotation.
  world.AwakeTree(root);
  return &root;
}

GameObject* Templates::InstantiateAt(World& world, const TemplateRef& ref, const Vec3& position,
                                     Transform* parent) {
  if (!ref) {
    Log::Warning("an empty template reference was instantiated");
    return nullptr;
  }
  return InstantiateAt(world, ref.name(), position, parent);
}

GameObject& Templates::Instantiate(GameObject& original, const Vec3& position, const Quat& rotation,
                                   Transform* parent) {
  // The original's own world is used, so copying needs no index and works for a tree that never
  // came from a template.
  World& world = original.world();
  CheckParent(world, parent, original.name());
  return world.Instantiate(CloneTemplate(original), position, rotation, parent);
}

// An unknown name throws here, where the instantiating calls warn and return null. The root has no
// parent, and the tree stays in world until the caller removes it.
GameObject& Templates::BuildUnawakened(World& world, std::string_view name) {
  Entry* e = FindEntry(world.data(), name);
  if (!e) throw DataError("no object template named \"" + std::string(name) + "\"");
  return BuildTree(world, nullptr, name, *e);
}

}  // namespace eng
