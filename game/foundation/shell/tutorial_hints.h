#pragma once
// The tutorial hints a move switches on while the player is in it (gliding, skating on water),
// held by the scene's tutorial manager; each hint decides how long it shows.
namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace game {

class ITutorialHints {
 public:
  virtual eng::GameObject* GlideHint() = 0;
  virtual eng::GameObject* WaterSlideHint() = 0;
  // The hint on the player's progress that the first level's defence fight opens.
  virtual eng::GameObject* ProgressHint() { return nullptr; }

 protected:
  ~ITutorialHints() = default;
};

// The hints of the world's game scene, or null when the scene has none.
ITutorialHints* SceneTutorialHints(const eng::World& world);

// Shows the hint (a move calls it in every frame past its delay); null does nothing.
void ShowHint(eng::GameObject* hint);

}  // namespace game
