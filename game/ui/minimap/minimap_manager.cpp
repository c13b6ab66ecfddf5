#include "game/ui/minimap/minimap_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "game/ui/minimap/border_icon.h"

namespace game {

void MinimapManager::Update() {
  // Making a border icon wakes it inside the call, which never enables or disables an icon, so
  // the list holds still through the loop.
  for (const eng::Ref<MinimapIcon>& entry : iconList) {
    MinimapIcon* icon = entry.Get();
    if (!icon || !icon->trackOnBorder || icon->isOnBorder || icon->isInMinimapRange()) continue;
    MakeBorderIcon(*icon);
  }
}

void MinimapManager::MakeBorderIcon(MinimapIcon& icon) {
  eng::GameObject* made = eng::Templates::Instantiate(
      world(), borderIconPrefab, transform().position(), eng::Quat::identity, &transform());
  BorderIcon* border = made ? made->GetComponent<BorderIcon>() : nullptr;
  if (!border) {
    eng::Log::Error("'" + gameObject().name() + "' MinimapManager: borderIconPrefab '" +
                    borderIconPrefab.name() + "' makes no Game.BorderIcon");
    if (made) world().Destroy(*made);
    // Marked anyway, so that a bad template costs one error rather than one a frame.
    icon.isOnBorder = true;
    return;
  }
  border->icon = &icon;
  icon.SetBorder(border);
}

void MinimapManager::SetCameraMode(bool isLocked) {
  if (MinimapCamera* view = minimapCamera.Get()) view->isLocked = isLocked;
}

void MinimapManager::SetCameraSize(float size) {
  MinimapCamera* view = minimapCamera.Get();
  if (eng::Camera* lens = view ? view->camera() : nullptr) lens->SetOrthographicSize(size);
}

void MinimapManager::Register(MinimapIcon& icon) {
  const eng::ObjectHandle handle = icon.handle();
  const bool listed =
      std::any_of(iconList.begin(), iconList.end(),
                  [&](const eng::Ref<MinimapIcon>& e) { return e.handle() == handle; });
  if (!listed) iconList.emplace_back(&icon);
}

void MinimapManager::Unregister(const MinimapIcon& icon) {
  const eng::ObjectHandle handle = icon.handle();
  // Destroyed icons leave empty entries behind; they go with it.
  std::erase_if(iconList,
                [&](const eng::Ref<MinimapIcon>& e) { return e.handle() == handle || !e.Get(); });
}

}  // namespace game

SF_REGISTER(game::MinimapManager, "Game.MinimapManager", SF_BASES(eng::Component));
SF_OPERATIONS(game::MinimapManager, eng::Component,
              eng::op("SetCameraMode", &game::MinimapManager::SetCameraMode),
              eng::op("SetCameraSize", &game::MinimapManager::SetCameraSize))
