/*
 * Tests for the hero by tag and puts a reached point's marker away; a point without the searched
 * component is left as it is.
 */
#include "game/missions/mission_point.h"

#include "engine/core/game_object.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/ui/off_screen_target.h"

namespace game {

bool IsHero(const eng::Collider& other) { return other.gameObject().CompareTag(kPlayerTag); }

void DisableIndicator(eng::GameObject& point) {
  if (auto* target = point.GetComponentInChildren<eng::OffScreenTarget>(true)) {
    target->SetEnabled(false);
  }
}

void HideFirstParticles(eng::GameObject& point) {
  if (auto* particles = point.GetComponentInChildren<eng::ParticleSystem>(true)) {
    // Switches off the effect's whole object, whereas the indicator above loses only its
    // component.
    particles->gameObject().SetActive(false);
  }
}

}  // namespace game
