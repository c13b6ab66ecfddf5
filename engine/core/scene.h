#pragma once
// A loaded (or loading) scene: its root objects in order. Scenes stay valid for the world's
// lifetime; an unloaded scene keeps its name and index and has no objects.
#include <string>
#include <utility>
#include <vector>

namespace eng {

class GameObject;

class Scene {
 public:
  static constexpr int kNoBuildIndex = -1;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  const std::vector<GameObject*>& roots() const { return roots_; }
  void GetRootGameObjects(std::vector<GameObject*>& out) const { out = roots_; }

 private:
  friend class World;
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<GameObject*> roots_;
};

}  // namespace eng
