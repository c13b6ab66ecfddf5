/*
 * Runs the console from creation to teardown. The static calls find the live instance or make one
 * from the template, then switch its object on or off. Enabling it closes the text dialog and
 * rebuilds both grids: old rows are destroyed, new checks and pages are created in declaration
 * order, and one row or panel is cloned for each. The console owns the checks and pages, while
 * rows and panels are handed plain pointers to them.
 */
#include "sdk/core/console/canvas_sdk_debugger.h"

#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "sdk/core/console/declaration_order.h"
#include "sdk/core/reflection/interface_inheritor_finder.h"

SF_REGISTER(quarlo::CanvasSdkDebugger, "Quarlo.CanvasSdkDebugger", SF_BASES(eng::Component));

namespace quarlo {
namespace {

// The registered implementers in declaration order, one new instance each.
template <class I>
std::vector<std::unique_ptr<I>> CreateInDeclarationOrder(eng::World& world) {
  // The finder's order is not relied on; the sort gives rows a stable order from one showing to
  // the next.
  std::vector<const eng::TypeInfo*> types = InterfaceInheritorFinder::FindAllInheritorsOf<I>(world);
  DeclarationOrder::Sort(types);
  std::vector<std::unique_ptr<I>> made;
  for (const eng::TypeInfo* type : types) {
    // A type that yields no instance is skipped, so the result can be shorter than the type list
    // but holds no null.
    if (auto instance = InterfaceInheritorFinder::CreateInstance<I>(*type)) {
      made.push_back(std::move(instance));
    }
  }
  return made;
}

eng::GameObject* CloneUnder(eng::GameObject& original, eng::RectTransform& parent) {
  // The parent's layout places the copy; the position given here is only its starting point.
  return &eng::Templates::Instantiate(original, parent.transform().position(), eng::Quat::identity,
                                      &parent.transform());
}

}  // namespace

void CanvasSdkDebugger::ShowVisualizer(eng::World& world) {
  if (!instance(world)) CreateInstance(world);
  // Looked up again because CreateInstance can fail, having logged or returned early. Then nothing
  // is shown.
  if (CanvasSdkDebugger* console = instance(world)) console->gameObject().SetActive(true);
}

void CanvasSdkDebugger::HideVisualizer(const eng::World& world) {
  if (CanvasSdkDebugger* console = instance(world)) console->gameObject().SetActive(false);
}

bool CanvasSdkDebugger::IsShown(const eng::World& world) {
  const CanvasSdkDebugger* console = instance(world);
  // activeInHierarchy also counts the parents, so a console under an inactive parent is not shown
  // even if its own object is active.
  return console && console->gameObject().activeInHierarchy();
}

void CanvasSdkDebugger::CreateInstance(eng::World& world) {
  if (!eng::Templates::Exists(world, kResourceName)) {
    eng::Log::Error("CanvasSdkDebugger prefab not found in Resources folder");
    return;
  }
  eng::GameObject* made =
      eng::Templates::Instantiate(world, kResourceName, eng::Vec3{}, eng::Quat::identity);
  if (!made) return;
  CanvasSdkDebugger* console = made->GetComponent<CanvasSdkDebugger>();
  if (!console) {
    // A console that cannot be reached again would only pile up with every Show.
    eng::Log::Error("the CanvasSdkDebugger template has no CanvasSdkDebugger component");
    made->world().DestroyImmediate(*made);
    return;
  }
  // The console made last is the one the static calls reach.
  eng::InstanceSlotOf<CanvasSdkDebugger>(made->world()).Set(console);
}

void CanvasSdkDebugger::ShowStringInfo(eng::World& world, std::string_view title,
                                       std::string_view content) {
  // Creation comes first because enabling a console closes its dialog; text shown before that
  // would be hidden again.
  if (!instance(world)) CreateInstance(world);
  if (CanvasSdkDebugger* console = instance(world)) console->PrivateShowStringInfo(title, content);
}

void CanvasSdkDebugger::PrivateShowStringInfo(std::string_view title, std::string_view content) {
  if (DialogStringInfo* dialog = dialogStringInfo.Get()) dialog->Show(title, content);
}

void CanvasSdkDebugger::Awake() {
  if (eng::Button* close = btnClose.Get()) {
    // The handler holds a Ref rather than this, and checks it at each click, so it does not act on
    // a console that is gone.
    const eng::Ref<CanvasSdkDebugger> self(this);
    close->onClick.Add([self] {
      if (CanvasSdkDebugger* console = self.Get()) console->gameObject().SetActive(false);
    });
  }
}

void CanvasSdkDebugger::OnEnable() {
  // A dialog left open when the console was hidden must not reappear with the next showing.
  if (DialogStringInfo* dialog = dialogStringInfo.Get()) dialog->gameObject().SetActive(false);
  InitializeValidators();
  InitializeCategories();
}

// Gives up the slot that CreateInstance filled, so the static calls can make a new console later.
void CanvasSdkDebugger::OnDestroy() { eng::ReleaseInstance(world(), *this); }

void CanvasSdkDebugger::InitializeValidators() {
  // Rows go before the checks they point to: the assignment below destroys the previous checks,
  // and a surviving row would be left with a dangling pointer.
  ClearChildren(validationGrid.Get());
  _validators = CreateInDeclarationOrder<IValidator>(world());
  for (const auto& validator : _validators) CreateValidatorElement(*validator);
}

void CanvasSdkDebugger::InitializeCategories() {
  // The same order as for checks: panels first, then the pages they were given.
  ClearChildren(categoryGrid.Get());
  _categories = CreateInDeclarationOrder<IDebuggerCategory>(world());
  for (const auto& category : _categories) CreateCategoryElement(category.get());
}

void CanvasSdkDebugger::ClearChildren(eng::RectTransform* parent) {
  if (!parent) return;
  eng::Transform& node = parent->transform();
  while (!node.children().empty()) {
    eng::GameObject& last = node.children().back()->gameObject();
    // The destruction has to be immediate. The loop ends only when the child list is empty, so a
    // delayed one would leave the same last child in place and never finish.
    last.world().DestroyImmediate(last);
  }
}

void CanvasSdkDebugger::CreateValidatorElement(const IValidator& validator) {
  ValidatorElement* original = elementPrefab.Get();
  eng::RectTransform* grid = validationGrid.Get();
  // With no template or grid assigned, the check still exists in validators() but gets no row.
  if (!original || !grid) return;
  eng::GameObject* made = CloneUnder(original->gameObject(), *grid);
  // The original may be kept inactive in the canvas, and a copy would then start inactive too.
  made->SetActive(true);
  if (auto* row = made->GetComponent<ValidatorElement>()) {
    made->SetName(validator.Name());
    row->Set(&validator);
  }
}

void CanvasSdkDebugger::CreateCategoryElement(IDebuggerCategory* category) {
  DebuggerCategoryGroup* original = debuggerElementPrefab.Get();
  eng::RectTransform* grid = categoryGrid.Get();
  if (!original || !grid) return;
  // A page runs its own code while it is drawn. Catching here, per page, means one that throws
  // costs a warning and the remaining pages are still built.
  try {
    eng::GameObject* made = CloneUnder(original->gameObject(), *grid);
    made->SetActive(true);
    auto* panel = made->GetComponent<DebuggerCategoryGroup>();
    if (!panel) return;
    if (category) made->SetName(category->Name());
    // The panel needs its page before DrawDebugger can draw it.
    panel->SetCategory(category);
    panel->DrawDebugger();
  } catch (const std::exception& e) {
    eng::Log::Warning("Failed to create category element for " +
                      (category ? category->Name() : std::string()) + ": " + e.what());
  } catch (...) {
    eng::Log::Warning("Failed to create category element for " +
                      (category ? category->Name() : std::string()) + ": unknown error");
  }
}

}  // namespace quarlo
