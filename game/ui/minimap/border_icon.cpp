/*
 * Stands in for one minimap icon: Start copies its sprite and colour, then each late update either
 * removes this object or turns it toward the icon. The manager links the two both ways when it
 * makes the object.
 */
#include "game/ui/minimap/border_icon.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/ui/minimap/minimap_manager.h"
#include "game/ui/minimap/turn_angle.h"

namespace game {

// The manager sets icon after Instantiate returns, so the look has to be read later than that.
void BorderIcon::Start() {
  const MinimapIcon* tracked = icon.Get();
  eng::GameObject* rim = borderIcon.Get();
  eng::Image* image = rim ? rim->GetComponent<eng::Image>() : nullptr;
  if (!tracked || !image) return;
  image->SetSprite(tracked->sprite);
  image->SetColor(tracked->color());
}

bool BorderIcon::Stale(const MinimapIcon* tracked) const {
  // Without a minimap camera isInMinimapRange is true, so losing the camera also removes this
  // object.
  return !tracked || !tracked->isActiveAndEnabled() || tracked->border() != this ||
         tracked->isInMinimapRange();
}

void BorderIcon::LateUpdate() {
  MinimapIcon* tracked = icon.Get();
  if (Stale(tracked)) {
    // Unlinking clears isOnBorder, which lets the manager make another later; a newer border
    // icon's link is left alone.
    if (tracked && tracked->border() == this) tracked->SetBorder(nullptr);
    world().Destroy(gameObject());
    return;
  }
  if (tracked->alwaysUp) {
    if (eng::GameObject* rim = borderIcon.Get()) rim->transform().SetRotation(eng::Quat::identity);
  }
  const MinimapManager* minimap = SceneMinimap(world());
  const MinimapCamera* view = minimap ? minimap->minimapCamera.Get() : nullptr;
  if (!view) return;
  const eng::Vec3 toIcon =
      Flattened(tracked->transform().position() - view->transform().position());
  // Measured from what the map shows as up, so a north-up map puts the icon where it lies.
  const float turn = TurnAngle(toIcon, view->MapUp());
  // With north up and the icon due east, TurnAngle gives -90.
  transform().SetLocalEulerAngles({0, 0, turn});
}

}  // namespace game

SF_REGISTER(game::BorderIcon, "Game.BorderIcon", SF_BASES(eng::Component));
