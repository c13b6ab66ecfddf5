#pragma once
// Builds the object trees of one template or scene file without waking anything: objects, their
// transforms, components with their fields, then the references between them, which may point
// forward in the file. A node:
//   { "name", "id", "tag", "layer" (by name), "active", "position", "rotation" (Euler degrees),
//     "scale", "components": [ {"type", "enabled", "fields"} ], "children": [ nodes ] }
// If anything fails, every tree built so far is destroyed before the DataError goes on, so no
// half-filled object is left in the world.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/reference_sink.h"

namespace eng {

class GameObject;
class Scene;
class Transform;
class World;

class ObjectTreeBuilder final : public ReferenceSink {
 public:
  ObjectTreeBuilder(World& world, std::string display);
  ~ObjectTreeBuilder() override;  // destroys the trees unless Finish succeeded
  ObjectTreeBuilder(const ObjectTreeBuilder&) = delete;
  ObjectTreeBuilder& operator=(const ObjectTreeBuilder&) = delete;

  // A root under parent (a root of the active scene when nullptr) or a root of scene.
  GameObject& BuildRoot(const nlohmann::json& node, Transform* parent,
                        const std::string& defaultName);
  GameObject& BuildRoot(const nlohmann::json& node, Scene& scene);
  // Binds the references; after it the trees belong to the world.
  void Finish();

  void Defer(std::string id, const LoadContext& where,
             std::function<std::string(GameObject&)> bind) override;

 private:
  struct Pending {
    std::string id;
    LoadContext where;
    std::function<std::string(GameObject&)> bind;
  };

  // parentPath is null for a root of this file.
  GameObject& Create(const nlohmann::json& node, const std::string* parentPath,
                     const std::string& defaultName, Transform* parent, Scene* scene);
  void Fill(GameObject& object, const nlohmann::json& node, const std::string& path);
  void AddComponent(GameObject& object, const nlohmann::json& entry, const std::string& path,
                    std::size_t index);

  static constexpr int kMaxDepth = 256;

  World& world_;
  std::string display_;
  int depth_ = 0;
  std::map<std::string, GameObject*, std::less<>> ids_;
  std::vector<Pending> pending_;
  std::vector<GameObject*> roots_;
  bool finished_ = false;
};

}  // namespace eng
