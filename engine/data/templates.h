#pragma once
// Object templates: data/templates/**.json, one object tree per file, named by the file's stem
// (data/templates/enemies/Thug.json is "Thug"). Instantiate builds the tree, fills the fields,
// binds the references, places it and runs Awake and OnEnable inside the call; Start comes before
// the first Update, so the caller can fill fields first. The index belongs to a data set: every
// call names the world whose set it reads and, for the instantiating ones, the world the tree is
// made in.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

class DataSet;
class GameObject;
class Transform;
class World;

class Templates {
 public:
  // Indexes dataDir/templates by name into world's data set (files are parsed at first use). Two
  // files with one name are an error: the first throws DataError, or with errors each adds a line
  // there.
  static void SetDataDir(World& world, const std::filesystem::path& dataDir,
                         std::vector<std::string>* errors = nullptr);
  static void Reset(World& world);

  static bool Exists(const World& world, std::string_view name);
  // The same in a data set being loaded, before any world reads it.
  static bool Exists(const DataSet& data, std::string_view name);
  // Empty when there is none.
  static TemplateRef Find(const World& world, std::string_view name);
  static std::vector<std::string> Names(const World& world);  // sorted

  // nullptr with a warning for a template that does not exist; bad data throws DataError and
  // leaves nothing behind. The tree is made in world; a parent must be in that world
  // (std::logic_error otherwise).
  static GameObject* Instantiate(World& world, std::string_view name, const Vec3& position,
                                 const Quat& rotation, Transform* parent = nullptr);
  static GameObject* Instantiate(World& world, const TemplateRef& ref, const Vec3& position,
                                 const Quat& rotation, Transform* parent = nullptr);
  // At position, turned as the template's root is turned in its file (in the world, also under a
  // parent): for effects authored to face a set way. Otherwise as Instantiate above.
  static GameObject* InstantiateAt(World& world, std::string_view name, const Vec3& position,
                                   Transform* parent = nullptr);
  static GameObject* InstantiateAt(World& world, const TemplateRef& ref, const Vec3& position,
                                   Transform* parent = nullptr);
  // A copy of a live object tree through the same field lists, made in original's world (a parent
  // must be in that world too: std::logic_error otherwise). References inside the copied tree
  // point at the copies; references outside it stay.
  static GameObject& Instantiate(GameObject& original, const Vec3& position, const Quat& rotation,
                                 Transform* parent = nullptr);

  // Builds a template's tree into world without waking it (data checks).
  static GameObject& BuildUnawakened(World& world, std::string_view name);
};

}  // namespace eng
