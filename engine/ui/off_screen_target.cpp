/*
 * Keeps the world's list of enabled targets current: each target adds itself when enabled and
 * removes itself when disabled.
 */
#include "engine/ui/off_screen_target.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace eng {

Vec3 OffScreenTarget::AimPoint() const { return transform().position() + offset; }

void OffScreenTarget::OnEnable() { world().Service<OffScreenTargets>().Add(*this); }

void OffScreenTarget::OnDisable() {
  // The lookup can give null, in which case there is no entry to remove.
  if (auto* list = world().FindService<OffScreenTargets>()) list->Remove(*this);
}

void OffScreenTargets::Add(OffScreenTarget& target) {
  for (const Ref<OffScreenTarget>& held : targets_) {
    // Adding a target twice keeps its first place, so it never gets two marks.
    if (held.Get() == &target) return;
  }
  targets_.emplace_back(&target);
}

void OffScreenTargets::Remove(const OffScreenTarget& target) {
  // Destroyed targets read as empty; they go too.
  std::erase_if(targets_, [&](const Ref<OffScreenTarget>& held) {
    return !held.Get() || held.handle() == target.handle();
  });
}

}  // namespace eng

SF_REGISTER(eng::OffScreenTarget, "Eng.OffScreenTarget", SF_BASES(eng::Component));
