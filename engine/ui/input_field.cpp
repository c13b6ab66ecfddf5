/*
 * Keeps the typed UTF-8 text, its length limit and the focus in step with the label and
 * placeholder. Changes to the text end in ShowText, while the focus itself is held by the event
 * system, so at most one field has it.
 */
#include "engine/ui/input_field.h"

#include "engine/ui/ui_system.h"

namespace eng {

namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character, so counting the others counts characters.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CharacterCount(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += IsContinuation(c) ? 0 : 1;
  return n;
}

}  // namespace

void InputField::SetText(std::string_view text) {
  text_.assign(text.data(), text.size());
  Truncate();
  ShowText();
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  Truncate();
  ShowText();
}

// Cuts at the first byte of the character past the limit, never inside one: with a limit of 2,
// "aéb" takes 4 bytes and is cut at byte 3.
void InputField::Truncate() {
  if (characterLimit_ <= 0) return;
  const std::size_t limit = static_cast<std::size_t>(characterLimit_);
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    if (IsContinuation(text_[i])) continue;
    if (chars == limit) {
      text_.resize(i);
      return;
    }
    ++chars;
  }
}

bool InputField::isFocused() const {
  const UiSystem* ui = UiSystem::Find(world());
  return ui && ui->focusedInputField() == this;
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || isFocused()) return;
  UiSystem& ui = UiSystem::Of(world());
  // Ending the other field's edit runs its onEndEdit handlers, which may destroy this field; the
  // reference tells whether it is still there to be focused.
  const Ref<InputField> self(this);
  if (InputField* other = ui.focusedInputField()) other->DeactivateInputField();
  if (self) ui.SetFocus(this);
}

void InputField::DeactivateInputField() {
  if (!isFocused()) return;
  // The focus goes first, so a handler that calls this method again returns at once instead of
  // raising the event twice.
  UiSystem::Of(world()).SetFocus(nullptr);
  onEndEdit.Raise(text_);
}

void InputField::AppendText(std::string_view utf8) {
  for (char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) continue;
    // The limit is tested only where a character starts, so the remaining bytes of an accepted one
    // still get in.
    if (characterLimit_ > 0 && !IsContinuation(c) &&
        CharacterCount(text_) >= static_cast<std::size_t>(characterLimit_)) {
      break;
    }
    text_ += c;
  }
  ShowText();
}

void InputField::DeleteBackward() {
  while (!text_.empty() && IsContinuation(text_.back())) text_.pop_back();
  if (!text_.empty()) text_.pop_back();
  ShowText();
}

void InputField::ShowText() {
  if (Text* label = textComponent_.Get()) label->SetText(text_);
  if (Graphic* hint = placeholder_.Get()) hint->SetEnabled(text_.empty());
}

void InputField::OnPointerClick(const PointerEventData& data) {
  (void)data;
  ActivateInputField();
}

void InputField::OnEnable() { ShowText(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (UiSystem* ui = UiSystem::Find(world()); ui && ui->focusedInputField() == this) {
    ui->SetFocus(nullptr);
  }
}

}  // namespace eng

SF_REGISTER(eng::InputField, "Eng.InputField", SF_BASES(eng::Selectable));
