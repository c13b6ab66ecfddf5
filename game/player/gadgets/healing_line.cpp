/*
 * Places and switches the parts of a beam. SetLine gives both renderers the same two points and
 * moves the effects to the ends, and SetVisible switches all four parts together. A part that
 * isn't set is skipped.
 */
#include "game/player/gadgets/healing_line.h"

#include "engine/core/transform.h"

namespace game {

namespace {

void PlaceEnds(eng::LineRenderer* line, const eng::Vec3& start, const eng::Vec3& end) {
  if (!line) return;
  // Index 1 has to exist before it is written; a line that already has more points keeps its
  // count.
  if (line->positionCount() < 2) line->SetPositionCount(2);
  line->SetPosition(0, start);
  line->SetPosition(1, end);
}

void Place(eng::GameObject* effect, const eng::Vec3& at) {
  if (effect) effect->transform().SetPosition(at);
}

// Disables the component alone and leaves its object active, unlike the overload below, which
// deactivates the whole object.
void Show(eng::Component* part, bool visible) {
  if (part) part->SetEnabled(visible);
}

void Show(eng::GameObject* part, bool visible) {
  if (part) part->SetActive(visible);
}

}  // namespace

void HealingLine::SetLine(const eng::Vec3& start, const eng::Vec3& end) {
  PlaceEnds(mainRenderer.Get(), start, end);
  PlaceEnds(secondRenderer.Get(), start, end);
  Place(originEffect.Get(), start);
  Place(targetEffect.Get(), end);
}

void HealingLine::SetVisible(bool visible) {
  // Records the request even if parts are unset, so HealingDrone's comparison with visible()
  // doesn't repeat it.
  visible_ = visible;
  Show(mainRenderer.Get(), visible);
  Show(secondRenderer.Get(), visible);
  Show(originEffect.Get(), visible);
  Show(targetEffect.Get(), visible);
}

}  // namespace game

SF_REGISTER(game::HealingLine, "Game.HealingLine", SF_BASES(eng::Component));
