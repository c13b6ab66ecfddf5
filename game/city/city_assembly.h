#pragma once
// Helpers for building the city's object tree. Each group of objects goes into a container that
// stays inactive while it is filled, so the colliders and renderers below it go live once, with
// their final shapes, when Finish activates it.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/vec3.h"

namespace game {

class CityAssembly {
 public:
  explicit CityAssembly(eng::GameObject& root) : root_(root) {}

  // A new inactive child of the root.
  eng::GameObject& Container(std::string name);
  // Activates every container made so far.
  void Finish();

 private:
  eng::GameObject& root_;
  std::vector<eng::GameObject*> containers_;  // only used within one build call
};

// A new child of parent at localPosition, on layer.
eng::GameObject& AddChild(eng::GameObject& parent, std::string name, const eng::Vec3& localPosition,
                          int layer = 0);

}  // namespace game
