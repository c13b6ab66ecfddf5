/*
 * Set keeps the full strings and writes a short form to the labels; OnPointerClick passes on the
 * kept strings, not the label text.
 */
#include "sdk/core/console/debugger_element_field.h"

#include "sdk/core/console/canvas_sdk_debugger.h"

SF_REGISTER(quarlo::DebuggerElementField, "Quarlo.DebuggerElementField", SF_BASES(eng::Component));

namespace quarlo {

void DebuggerElementField::Set(const std::string& newTitle,
                               const std::optional<std::string>& newValue) {
  _title = newTitle;
  _value = newValue;
  if (eng::Text* label = title.Get()) label->SetText(newTitle);
  eng::Text* label = value.Get();
  if (!label) return;
  if (!newValue) {
    // A value of 20 is shown and one of 21 is not; size() counts bytes, so non-ASCII text reaches
    // the limit sooner.
    label->SetText("NULL");
  } else if (newValue->size() > kMaxShownLength) {
    label->SetText("Click to show!");
  } else {
    label->SetText(*newValue);
  }
}

void DebuggerElementField::OnPointerClick(const eng::PointerEventData&) {
  CanvasSdkDebugger::ShowStringInfo(world(), _title, _value.value_or(std::string()));
}

}  // namespace quarlo
