#pragma once
// A one-line text entry. A tap focuses it; typing arrives from the window through the event
// system (UiSystem::TypeText, EraseText, SubmitText). The edit ends, raising onEndEdit with the
// text, on submit, on DeactivateInputField, or when a press lands outside the field. A field
// hidden while focused just loses the focus: hiding is not an edit. Control characters are not
// typed, and characterLimit (0: none) caps the length in characters.
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace eng {

class InputField final : public Selectable, public PointerClickHandler {
  SF_TYPE(InputField)

  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text without ending an edit (cut to the character limit).
  void SetText(std::string_view text);
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  Text* textComponent() const { return textComponent_.Get(); }
  Graphic* placeholder() const { return placeholder_.Get(); }

  bool isFocused() const;
  void ActivateInputField();
  // Ends the edit when focused: raises onEndEdit with the text.
  void DeactivateInputField();
  void AppendText(std::string_view utf8);
  void DeleteBackward();  // the last character, however many bytes it takes

  void OnPointerClick(const PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Fields(V& v) {
    Selectable::Fields(v);
    v("text", text_);
    v("characterLimit", characterLimit_);
    v("textComponent", textComponent_);
    v("placeholder", placeholder_);
    v("onEndEdit", onEndEdit);
  }

 private:
  void ShowText();
  void Truncate();

  std::string text_;
  int characterLimit_ = 0;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
};

}  // namespace eng
