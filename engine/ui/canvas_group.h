#pragma once
// Fades, locks or lets taps through a whole branch of widgets. Groups nest: the alphas of every
// enabled group at or above a widget multiply, and any one of them that is not interactable or
// does not block raycasts decides for everything below it. Groups may be added and removed at run
// time; nothing is cached, so the next draw or tap sees the change.
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/ui/ui_clamp.h"

namespace eng {

class CanvasGroup final : public Component {
  SF_TYPE(CanvasGroup)

  float alpha() const { return ClampUnit(alpha_); }
  void SetAlpha(float alpha) { alpha_ = ClampUnit(alpha); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

  template <class V>
  void Fields(V& v) {
    v("alpha", alpha_);
    v("interactable", interactable_);
    v("blocksRaycasts", blocksRaycasts_);
  }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

// Over the object and its ancestors.
float GroupAlpha(const GameObject& object);
bool GroupsAllowInteraction(const GameObject& object);
bool GroupsBlockRaycasts(const GameObject& object);

}  // namespace eng
