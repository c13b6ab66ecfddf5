#pragma once
// What the chase missions share: the runaway car made from its template on the city's racing
// route, listened to through its carStopped notification.
#include "engine/data/template_ref.h"
#include "engine/math/vec3.h"

namespace eng {
class World;
}

namespace game {

class RacingCar;

// The car made in world; null, with an error naming the mission, when the template makes no car.
// The car drives the scene registry's racing route; without one it stands where it was made.
RacingCar* MakeChaseCar(eng::World& world, const eng::TemplateRef& carTemplate, const eng::Vec3& at,
                        const char* missionName);

}  // namespace game
