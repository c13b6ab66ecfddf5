/*
 * Keeps a toggle's state, its graphic and its group in step. Setters and taps go through
 * Toggle::Apply, which in a group has TurnOthersOff call Apply on the other members before it
 * raises its own event. The group holds raw pointers, so OnEnable joins and OnDisable leaves.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/toggle_group.h"

namespace eng {

void Toggle::SetGroup(ToggleGroup* group) {
  if (group == group_.Get()) return;
  if (ToggleGroup* old = group_.Get(); old && isActiveAndEnabled()) old->Leave(*this);
  group_ = group;
  if (group && isActiveAndEnabled()) {
    group->Join(*this);
    if (isOn_) group->TurnOthersOff(*this);
  }
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowState();
}

void Toggle::Apply(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  // Listeners of the toggles turned off may destroy this one, so the reference is checked before
  // any member is used again.
  const Ref<Toggle> self(this);
  // The others raise their change even when notify is false.
  if (ToggleGroup* g = group_.Get(); g && on && isActiveAndEnabled()) g->TurnOthersOff(*this);
  if (!self) return;
  ShowState();
  if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::ShowState() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData& data) {
  (void)data;
  if (!IsInteractable()) return;
  const ToggleGroup* g = group_.Get();
  // Checked only for taps; SetIsOn(false) can still leave the group with none on.
  if (isOn_ && g && !g->allowSwitchOff()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.Get()) g->Join(*this);
  ShowState();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.Get()) g->Leave(*this);
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (Toggle* t : toggles_) {
    if (t->isOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::Join(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) {
    toggles_.push_back(&toggle);
  }
}

void ToggleGroup::Leave(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::TurnOthersOff(const Toggle& on) {
  // Collected first, since Apply runs listeners that may alter toggles_ or destroy a member; a
  // destroyed one yields null below and is skipped.
  std::vector<Ref<Toggle>> others;
  for (Toggle* t : toggles_) {
    if (t != &on && t->isOn()) others.emplace_back(t);
  }
  for (const Ref<Toggle>& ref : others) {
    if (Toggle* t = ref.Get()) t->Apply(false, true);
  }
}

void ToggleGroup::SetAllTogglesOff() {
  std::vector<Ref<Toggle>> members(toggles_.begin(), toggles_.end());
  for (const Ref<Toggle>& ref : members) {
    if (Toggle* t = ref.Get()) t->Apply(false, true);
  }
}

}  // namespace eng

SF_REGISTER(eng::Toggle, "Eng.Toggle", SF_BASES(eng::Selectable));
SF_REGISTER(eng::ToggleGroup, "Eng.ToggleGroup", SF_BASES(eng::Component));
