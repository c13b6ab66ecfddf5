/*
 * Makes child objects under a root and switches whole groups of them on together. Container
 * records each group it hands out, and Finish activates them in the order they were made.
 */
#include "game/city/city_assembly.h"

#include <utility>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace game {

eng::GameObject& CityAssembly::Container(std::string name) {
  eng::GameObject& container = AddChild(root_, std::move(name), eng::Vec3::zero);
  container.SetActive(false);
  containers_.push_back(&container);
  return container;
}

void CityAssembly::Finish() {
  for (eng::GameObject* container : containers_) container->SetActive(true);
  // Emptied so that a later Finish touches only containers made after this one.
  containers_.clear();
}

eng::GameObject& AddChild(eng::GameObject& parent, std::string name, const eng::Vec3& localPosition,
                          int layer) {
  eng::GameObject& child = parent.world().CreateGameObject(std::move(name), &parent.transform());
  child.transform().SetLocalPosition(localPosition);
  child.SetLayer(layer);
  return child;
}

}  // namespace game
