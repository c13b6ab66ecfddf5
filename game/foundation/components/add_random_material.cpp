/*
 * Gathers the renderers afresh on each active update, paints each with its own draw, and empties
 * the scratch list again.
 */
#include "game/foundation/components/add_random_material.h"

#include "engine/core/world.h"
#include "engine/render_scene/mesh_renderer.h"

namespace game {

void AddRandomMaterial::Update() {
  // The empty check also keeps the draw below from indexing a list with no colours.
  if (!apply || houseMats.empty()) return;
  GetComponentsInChildren(renderers_, true);
  const int n = static_cast<int>(houseMats.size());
  for (eng::MeshRenderer* r : renderers_) {
    r->SetColor(houseMats[static_cast<std::size_t>(world().random().Range(0, n))]);
  }
  renderers_.clear();  // no pointer outlives the frame
}

}  // namespace game

SF_REGISTER(game::AddRandomMaterial, "Game.AddRandomMaterial", SF_BASES(eng::Component));
