/*
 * Supplies the target and the end object to the shared web line. Started runs at each launch and
 * Drawing each frame before the far end moves; both refresh lastTarget_, so the line can finish
 * toward the last known place once the target is gone.
 */
#include "game/player/web/web.h"

#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/math/quat.h"

namespace game {

namespace {

eng::Quat Facing(const eng::Vec3& from, const eng::Vec3& to) {
  return eng::Quat::LookRotation(to - from);
}

}  // namespace

eng::Vec3 Web::TargetPosition() const { return zipPoint ? zipPoint->position() : lastTarget_; }

void Web::Started() {
  lastTarget_ = zipPoint ? zipPoint->position() : currentGrapplePosition;
  if (!useWebEnd || !webEnd || !zipPoint) return;
  const eng::Vec3 target = zipPoint->position();
  // Parented to the target, so it moves along; Drawing only corrects its rotation.
  webEndGO = eng::Templates::Instantiate(world(), webEnd, target,
                                         Facing(currentGrapplePosition, target), zipPoint.Get());
}

void Web::Drawing() {
  if (zipPoint) lastTarget_ = zipPoint->position();
  eng::GameObject* end = webEndGO.Get();
  if (!useWebEnd || !end) return;
  end->transform().SetRotation(Facing(currentGrapplePosition, lastTarget_));
}

void Web::OnDisable() {
  if (eng::GameObject* end = webEndGO.Get()) world().Destroy(*end);
  webEndGO = nullptr;
}

}  // namespace game

SF_REGISTER(game::Web, "Game.Web", SF_BASES(game::WebLine));
