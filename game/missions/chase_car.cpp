/*
 * Makes the runaway car for a chase mission and gives it the scene's racing route, or cleans up
 * and returns null when the template is unsuitable.
 */
#include "game/missions/chase_car.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/templates.h"
#include "engine/math/quat.h"
#include "game/city/chase/racing_car.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

RacingCar* MakeChaseCar(eng::World& world, const eng::TemplateRef& carTemplate, const eng::Vec3& at,
                        const char* missionName) {
  eng::GameObject* made = eng::Templates::Instantiate(world, carTemplate, at, eng::Quat::identity);
  RacingCar* car = made ? made->GetComponent<RacingCar>() : nullptr;
  if (!car) {
    eng::Log::Error(std::string(missionName) + ": the car template \"" + carTemplate.name() +
                    "\" makes no RacingCar");
    // The template may have made an object that merely lacks a RacingCar; it is removed so that a
    // failed call leaves nothing behind in the world.
    if (made) world.Destroy(*made);
    return nullptr;
  }
  const SceneReferences* refs = SceneReferences::instance(car->world());
  // Without scene references the car's own route value stays as the template set it.
  if (refs) car->route = refs->racingRoute.Get();
  return car;
}

}  // namespace game
