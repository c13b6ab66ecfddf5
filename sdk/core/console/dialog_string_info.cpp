/*
 * Show fills the texts and activates the dialog's own game object, Close deactivates it, and Awake
 * connects the close button to Close.
 */
#include "sdk/core/console/dialog_string_info.h"

#include "engine/core/game_object.h"

SF_REGISTER(quarlo::DialogStringInfo, "Quarlo.DialogStringInfo", SF_BASES(eng::Component));

namespace quarlo {

void DialogStringInfo::Show(std::string_view title, std::string_view message) {
  if (eng::Text* text = txtTitle.Get()) text->SetText(title);
  if (eng::Text* text = txtMessage.Get()) text->SetText(message);
  gameObject().SetActive(true);
}

void DialogStringInfo::Close() { gameObject().SetActive(false); }

void DialogStringInfo::Awake() {
  if (eng::Button* close = btnClose.Get()) {
    // The listener holds a Ref instead of this, so it can check that the dialog still exists when
    // clicked.
    const eng::Ref<DialogStringInfo> self(this);
    close->onClick.Add([self] {
      if (DialogStringInfo* dialog = self.Get()) dialog->Close();
    });
  }
}

}  // namespace quarlo
