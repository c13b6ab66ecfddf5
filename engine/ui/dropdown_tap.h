#pragma once
// What an open dropdown puts under the pointer: its rows (each with its option's index) and the
// layer over the rest of the screen (index -1). A tap on either goes back to the dropdown.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {

class Dropdown;

class DropdownTap final : public Component, public PointerClickHandler {
  SF_TYPE(DropdownTap)

  Ref<Dropdown> owner;
  int index = -1;

  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace eng
