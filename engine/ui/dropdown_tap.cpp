/*
 * Hands a tap, with its index, to the owning dropdown, or drops it if that is gone.
 */
#include "engine/ui/dropdown_tap.h"

#include "engine/ui/dropdown.h"

namespace eng {

void DropdownTap::OnPointerClick(const PointerEventData& data) {
  (void)data;
  if (Dropdown* dropdown = owner.Get()) dropdown->ListTapped(index);
}

}  // namespace eng

SF_REGISTER(eng::DropdownTap, "Eng.DropdownTap", SF_BASES(eng::Component));
