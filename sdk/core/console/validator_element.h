#pragma once
// One check row of the console: the check's name and "Valid" or "Invalid", coloured by how bad a
// failure is.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"
#include "engine/ui/text.h"
#include "sdk/core/console/i_validator.h"

namespace quarlo {

class ValidatorElement final : public eng::Component {
  SF_TYPE(ValidatorElement)

  static constexpr eng::Color ValidColor{0, 1, 0, 1};
  static constexpr eng::Color InvalidColor{1, 0, 0, 1};
  static constexpr eng::Color WarningColor{1, 0.92156863f, 0.015686275f, 1};
  static constexpr eng::Color NoneColor{1, 1, 1, 1};

  // Reads the check's name, validity and level once; nothing for no check.
  void Set(const IValidator* validator);
  void SetStatusDisplay(const IValidator& validator);
  void SetStatus(std::string_view status, const eng::Color& color);
  static eng::Color GetColorForLevel(EValidatorLevel level);

  template <class V>
  void Fields(V& v) {
    v("txtName", txtName);
    v("txtStatus", txtStatus);
  }

  eng::Ref<eng::Text> txtName;
  eng::Ref<eng::Text> txtStatus;
};

}  // namespace quarlo
