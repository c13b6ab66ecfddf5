#pragma once
// The developer console: one canvas with a grid of check rows and a grid of page panels. It
// knows no check or page by name: every time it is shown it makes one of each registered check
// and page class and builds their rows, which then stay as they were read until it is shown
// again. It is made from the object template "CanvasSdkDebugger" at its first showing and lives
// in the scene that was active then.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "sdk/core/console/debugger_category_group.h"
#include "sdk/core/console/dialog_string_info.h"
#include "sdk/core/console/i_debugger_category.h"
#include "sdk/core/console/i_validator.h"
#include "sdk/core/console/validator_element.h"

namespace quarlo {

class CanvasSdkDebugger final : public eng::Component {
  SF_TYPE(CanvasSdkDebugger)

  static constexpr std::string_view kResourceName = "CanvasSdkDebugger";

  // The live console, or nullptr.
  static CanvasSdkDebugger* instance(const eng::World& world) {
    return eng::CurrentInstance<CanvasSdkDebugger>(world);
  }

  // Makes the console when there is none, then shows it; showing a hidden console rebuilds it.
  static void ShowVisualizer(eng::World& world);
  static void HideVisualizer(const eng::World& world);
  static bool IsShown(const eng::World& world);
  static void CreateInstance(eng::World& world);
  // Opens the text dialog, making the console when there is none.
  static void ShowStringInfo(eng::World& world, std::string_view title, std::string_view content);

  void PrivateShowStringInfo(std::string_view title, std::string_view content);

  void InitializeValidators();
  void InitializeCategories();
  static void ClearChildren(eng::RectTransform* parent);
  void CreateValidatorElement(const IValidator& validator);
  void CreateCategoryElement(IDebuggerCategory* category);

  const std::vector<std::unique_ptr<IValidator>>& validators() const { return _validators; }
  const std::vector<std::unique_ptr<IDebuggerCategory>>& categories() const { return _categories; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  template <class V>
  void Fields(V& v) {
    v("elementPrefab", elementPrefab);
    v("debuggerElementPrefab", debuggerElementPrefab);
    v("validationGrid", validationGrid);
    v("categoryGrid", categoryGrid);
    v("dialogStringInfo", dialogStringInfo);
    v("btnClose", btnClose);
  }

  eng::Ref<ValidatorElement> elementPrefab;
  eng::Ref<DebuggerCategoryGroup> debuggerElementPrefab;
  eng::Ref<eng::RectTransform> validationGrid;
  eng::Ref<eng::RectTransform> categoryGrid;
  eng::Ref<DialogStringInfo> dialogStringInfo;
  eng::Ref<eng::Button> btnClose;  // the console's own close control

 private:
  std::vector<std::unique_ptr<IValidator>> _validators;
  std::vector<std::unique_ptr<IDebuggerCategory>> _categories;
};

}  // namespace quarlo
