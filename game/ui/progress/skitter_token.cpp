/*
 * Pays a token's EXP on the player's first touch and stores a mark that removes the token on later
 * loads. Awake has to find id first, because both its own check and the mark written on touch
 * build their key from it.
 */
#include "game/ui/progress/skitter_token.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

void SkitterTokenItem::Awake() {
  id = -1;
  if (const auto* manager = GetComponentInParent<SkitterTokenManager>(true)) {
    for (std::size_t i = 0; i < manager->tokens.size(); ++i) {
      if (manager->tokens[i].Get() == this) {
        id = static_cast<int>(i);
        break;
      }
    }
  }
  // The third token in the list has the key Token_2, so reordering the list would move the stored
  // marks to other tokens.
  if (eng::Prefs::GetInt(world(), Key(id), 0) == 1) {
    collected_ = true;
    world().Destroy(gameObject());
  }
}

void SkitterTokenItem::OnTriggerEnter(eng::Collider& other) {
  if (collected_ || other.gameObject().tag() != kPlayerTag) return;
  collected_ = true;
  if (UserData* user = SceneUserData(world())) user->AddExp(expAmount, true, true);
  eng::Prefs::SetInt(world(), Key(id), 1);
  world().Destroy(gameObject());
}

}  // namespace game

SF_REGISTER(game::SkitterTokenManager, "Game.SkitterTokenManager", SF_BASES(eng::Component));
SF_REGISTER(game::SkitterTokenItem, "Game.SkitterTokenItem", SF_BASES(eng::Component));
