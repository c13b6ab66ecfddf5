/*
 * Fills a row from a check: Set writes the name, SetStatusDisplay runs the check, and SetStatus
 * writes the resulting word and colour.
 */
#include "sdk/core/console/validator_element.h"

SF_REGISTER(quarlo::ValidatorElement, "Quarlo.ValidatorElement", SF_BASES(eng::Component));

namespace quarlo {

void ValidatorElement::Set(const IValidator* validator) {
  // Without a check the row keeps whatever it showed before.
  if (!validator) return;
  if (eng::Text* name = txtName.Get()) name->SetText(validator->Name());
  SetStatusDisplay(*validator);
}

void ValidatorElement::SetStatusDisplay(const IValidator& validator) {
  // The check runs against this component's own world.
  if (validator.IsValid(world())) {
    SetStatus("Valid", ValidColor);
  } else {
    // The level is read only after a failure; a valid check is green whatever its level.
    SetStatus("Invalid", GetColorForLevel(validator.Level()));
  }
}

void ValidatorElement::SetStatus(std::string_view status, const eng::Color& color) {
  eng::Text* text = txtStatus.Get();
  if (!text) return;
  text->SetText(status);
  text->SetColor(color);
}

eng::Color ValidatorElement::GetColorForLevel(EValidatorLevel level) {
  switch (level) {
    case EValidatorLevel::Warning:
      return WarningColor;
    case EValidatorLevel::None:
      return NoneColor;
    case EValidatorLevel::Error:
      // Leaves the switch to share the fallback colour below.
      break;
  }
  return InvalidColor;  // an out-of-range level counts as the worst
}

}  // namespace quarlo
