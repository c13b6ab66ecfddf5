#pragma once
// The console's text dialog: one value in full, under its title. Its close button hides it.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace quarlo {

class DialogStringInfo final : public eng::Component {
  SF_TYPE(DialogStringInfo)

  void Show(std::string_view title, std::string_view message);
  void Close();

  void Awake() override;

  template <class V>
  void Fields(V& v) {
    v("txtTitle", txtTitle);
    v("txtMessage", txtMessage);
    v("btnClose", btnClose);
  }

  eng::Ref<eng::Text> txtTitle;
  eng::Ref<eng::Text> txtMessage;
  eng::Ref<eng::Button> btnClose;
};

}  // namespace quarlo
