/*
 * Takes both arguments by value and moves them into the element, leaving the referenced widgets as
 * they are.
 */
#include "sdk/core/console/debugger_element_button.h"

#include <utility>

SF_REGISTER(quarlo::DebuggerElementButton, "Quarlo.DebuggerElementButton",
            SF_BASES(eng::Component));

namespace quarlo {

void DebuggerElementButton::Set(std::string title, std::function<void()> onClick) {
  _title = std::move(title);
  _onClick = std::move(onClick);
}

}  // namespace quarlo
