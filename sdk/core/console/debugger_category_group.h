#pragma once
// One page panel of the console: the page's title, then its rows, drawn in this order: plain
// fields, object dumps, buttons, each in the page's order. The rows are made from the panel's
// row and button templates and live until the next drawing or the panel's end.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/core/console/debugger_element_field.h"
#include "sdk/core/console/i_debugger_category.h"

namespace quarlo {

class DebuggerCategoryGroup final : public eng::Component {
  SF_TYPE(DebuggerCategoryGroup)

  // The page is owned by the console canvas above this panel, which destroys its panels before
  // it lets go of their pages.
  void Set(IDebuggerCategory* category);
  void SetCategory(IDebuggerCategory* category) { _category = category; }
  IDebuggerCategory* category() const { return _category; }

  void DrawDebugger();
  void ClearDynamicElements();
  void CreateFields(const std::optional<std::vector<DebuggerField>>& fields);
  void CreateObjectField(const std::optional<std::vector<DebuggerObjectField>>& objectFields);
  void CreateButtons(const std::optional<std::vector<DebuggerButton>>& buttons);
  void CreateField(const std::string& title, const std::optional<std::string>& value);
  void CreateButton(const DebuggerButton& buttonData);

  const std::vector<eng::Ref<eng::GameObject>>& dynamicElements() const { return _dynamicElements; }

  void OnEnable() override;
  void OnDestroy() override;

  template <class V>
  void Fields(V& v) {
    v("txtCategoryName", txtCategoryName);
    v("btnPrefab", btnPrefab);
    v("debuggerElementField", debuggerElementField);
    v("grid", grid);
  }

  eng::Ref<eng::Text> txtCategoryName;
  eng::Ref<eng::GameObject> btnPrefab;
  eng::Ref<DebuggerElementField> debuggerElementField;
  eng::Ref<eng::RectTransform> grid;

 private:
  // A copy of original under the grid, active, recorded; nullptr without a template or grid.
  eng::GameObject* CreateElement(eng::GameObject* original, const std::string& name);

  IDebuggerCategory* _category = nullptr;
  std::vector<eng::Ref<eng::GameObject>> _dynamicElements;
};

}  // namespace quarlo
