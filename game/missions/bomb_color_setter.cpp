/*
 * Copies the indicator's colour to the particle systems under this object, once at start, so a
 * later change of that colour does not reach them.
 */
#include "game/missions/bomb_color_setter.h"

#include <vector>

#include "engine/fx/particle_system.h"

namespace game {

void ColorSetter::Start() {
  target = GetComponent<eng::OffScreenTarget>();
  const eng::OffScreenTarget* indicator = target.Get();
  if (!indicator) return;
  std::vector<eng::ParticleSystem*> effects;
  GetComponentsInChildren(effects, true);
  for (eng::ParticleSystem* effect : effects) effect->SetStartColor(indicator->color);
}

}  // namespace game

SF_REGISTER(game::ColorSetter, "Game.ColorSetter", SF_BASES(eng::Component));
