/*
 * Each late update reads the hero's and the target's positions, then turns the arrow, rewrites the
 * distance and switches the height hints. Each widget is optional and skipped when unset.
 */
#include "game/ui/minimap/navigation.h"

#include <string>

#include "engine/camera/camera.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"
#include "game/ui/minimap/turn_angle.h"

namespace game {
namespace {

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get(); o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

// The arguments swap places: origin forward and other to the right gives -90.
float Navigation::GetAngle(const eng::Vec3& origin, const eng::Vec3& other) {
  return TurnAngle(other, origin);
}

void Navigation::LateUpdate() {
  const eng::Transform* target = targetTransform.Get();
  const PlayerManager* hero = ScenePlayer(world());
  // The widgets keep their last state while there is no target or hero.
  if (!target || !hero) return;
  const eng::Vec3 at = hero->transform().position();
  const eng::Vec3 goal = target->position();
  if (eng::Transform* arrow = navigatorArrow.Get()) {
    if (const eng::Camera* main = eng::Camera::main(world())) {
      const eng::Vec3 facing = Flattened(main->transform().forward());
      const eng::Vec3 angles = arrow->localEulerAngles();
      // The vector runs from target to hero, hence the added 180. Facing north with the target due
      // east, it points west, TurnAngle gives 90 and the arrow gets 270, the same as -90.
      arrow->SetLocalEulerAngles(
          {angles.x, angles.y, TurnAngle(Flattened(at - goal), facing) + 180});
    }
  }
  if (eng::Text* label = distance.Get()) {
    const std::string shown = MetresText(eng::Vec3::Distance(at, goal));
    if (label->text() != shown) label->SetText(shown);
  }
  ShowHints(at.y - goal.y);
}

// Hero at height 2 and target at 10 gives -8, so the up arrow shows; a difference of exactly 5
// shows neither.
void Navigation::ShowHints(float heightAboveTarget) {
  Show(upArrow, heightAboveTarget < -kHintHeight);
  Show(downArrow, heightAboveTarget > kHintHeight);
}

}  // namespace game

SF_REGISTER(game::Navigation, "Game.Navigation", SF_BASES(eng::Component));
