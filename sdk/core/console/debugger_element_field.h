#pragma once
// One label-value row of a console page. Long values do not fit a row: they show
// "Click to show!", and a tap on any row opens the full value in the console's dialog.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text.h"

namespace quarlo {

class DebuggerElementField final : public eng::Component, public eng::PointerClickHandler {
  SF_TYPE(DebuggerElementField)

  static constexpr std::size_t kMaxShownLength = 20;

  void Set(const std::string& title, const std::optional<std::string>& value);

  void OnPointerClick(const eng::PointerEventData& data) override;

  template <class V>
  void Fields(V& v) {
    v("title", title);
    v("value", value);
  }

  eng::Ref<eng::Text> title;
  eng::Ref<eng::Text> value;

 private:
  std::string _title;
  std::optional<std::string> _value;
};

}  // namespace quarlo
