#include "game/foundation/devtools/overlap_logger.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace game {

void Test::MyCollisions() {
  const eng::Transform& t = transform();
  eng::Physics::OverlapBox(world(), t.position(), t.lossyScale() * 0.5f, found_, t.rotation(),
                           m_LayerMask);
  for (std::size_t i = 0; i < found_.size(); ++i) {
    // No separator between the name and the number: "Hit : Box0".
    eng::Log::Info("Hit : " + found_[i]->gameObject().name() + std::to_string(i));
  }
  found_.clear();  // no pointer outlives the step
}

}  // namespace game

SF_REGISTER(game::Test, "Game.Test", SF_BASES(eng::Component));
