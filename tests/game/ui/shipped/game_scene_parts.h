#pragma once
// Pieces of the shipped game scene built on their own, for tests that want what the game itself
// holds (its research service, the shell's panels) rather than a copy set up by hand.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace game {
class GadgetResearchManager;
}

namespace game::test {

// The game scene's file, read once per call.
nlohmann::json GameSceneFile();
// Another shipped scene's file by its name ("loading").
nlohmann::json SceneFile(const std::string& name);
// The node of the object with this id anywhere in the game scene; throws when there is none.
const nlohmann::json& GameSceneNode(const nlohmann::json& scene, const std::string& id);
// The component id a field of the scene's registry points at ("" when it is not set).
std::string RegistryTarget(const nlohmann::json& scene, const std::string& field);
// Builds and wakes the object with this id, as the scene has it, under parent (a root when
// nullptr). Its references must stay inside it.
eng::GameObject& BuildGameSceneObject(eng::World& world, const std::string& id,
                                      eng::Transform* parent = nullptr);
// Builds and wakes one node of a scene file (what names it in errors: what).
eng::GameObject& BuildSceneNode(eng::World& world, const nlohmann::json& node,
                                const std::string& what, eng::Transform* parent = nullptr);

// The research service the game scene's registry points at, built as the scene has it; null when
// the registry points at none or at another kind of component.
GadgetResearchManager* ShippedResearchService(eng::World& world);

}  // namespace game::test
