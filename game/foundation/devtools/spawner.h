#pragma once
// A developer panel's spawner: lists the characters it can create in a dropdown (by their asset
// names, in list order, at its first frame) and, from the panel's button, creates the chosen one
// on the ground 5 m ahead of the player in the camera's heading, at the level typed into the
// panel. The asset keeps that level for the rest of the run.
//
// Nothing is spawned, and no asset changes, when the spot ahead is blocked, there is no ground
// below it, the level text is not a whole number, or no character is chosen; each says why in
// the log.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "game/foundation/devtools/character_spawn_asset.h"

namespace eng {
class GameObject;
}

namespace game {

class Spawner : public eng::Component {
  SF_TYPE(Spawner)

  static constexpr float kDistanceAhead = 5;  // metres along the camera's flattened heading
  static constexpr float kClearance = 0.5f;   // radius that must be free around that spot
  // The spot is at the height of the player's feet, so a sphere round it would always touch the
  // floor the player stands on, and a ray from it would start inside that floor: both are tested
  // from this far above it.
  static constexpr float kProbeLift = kClearance + 0.1f;

  eng::Ref<eng::Dropdown> dropdown;
  eng::Ref<eng::InputField> level;
  std::vector<ICharacterSpawnAsset*> damagebleList;

  template <class V>
  void Fields(V& v) {
    v("dropdown", dropdown);
    v("level", level);
    v("damagebleList", damagebleList);
  }

  void Start() override;

  // The created character, or null when nothing was spawned.
  eng::GameObject* Spawn();

  // The spot ahead of the player: the heading is not normalised after its height is dropped, so
  // a camera looking down or up puts it closer.
  static eng::Vec3 TargetAhead(const eng::Vec3& player, const eng::Vec3& cameraForward);
  // A whole number, optionally signed, with blanks around it allowed; nullopt for anything else,
  // a number out of int's range included.
  static std::optional<int> ParseLevel(std::string_view text);

 private:
  ICharacterSpawnAsset* Chosen() const;
};

}  // namespace game
