#pragma once
// A console element with a caption, a text input and a button; it keeps what it is given.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace quarlo {

class DebuggerElementButton final : public eng::Component {
  SF_TYPE(DebuggerElementButton)

  void Set(std::string title, std::function<void()> onClick);

  const std::string& storedTitle() const { return _title; }
  const std::function<void()>& storedOnClick() const { return _onClick; }

  template <class V>
  void Fields(V& v) {
    v("inputField", inputField);
    v("buttonText", buttonText);
    v("button", button);
  }

  eng::Ref<eng::InputField> inputField;
  eng::Ref<eng::Text> buttonText;
  eng::Ref<eng::Button> button;

 private:
  std::string _title;
  std::function<void()> _onClick;
};

}  // namespace quarlo
